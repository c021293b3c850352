#pragma once

// The instrument's measurement record: horizontal angle Hz, vertical (zenith) angle V, slope distance,
// horizontal distance, height difference and the face, with a validity word. Bits 1 and 2 are set while
// the angles are valid; 4, 8 and 16 (slope distance, horizontal distance, height difference) after a
// successful distance, and cleared when a distance starts or fails and when the telescope turns. A plain
// value: copied freely, default empty (no bit set); it journals nothing.

#include "PlatformApi.h"

namespace TPI {

constexpr unsigned int VALID_HZ = 1;
constexpr unsigned int VALID_V = 2;
constexpr unsigned int VALID_SLOPE_DISTANCE = 4;
constexpr unsigned int VALID_HORIZONTAL_DISTANCE = 8;
constexpr unsigned int VALID_HEIGHT_DIFFERENCE = 16;
constexpr unsigned int VALID_ANGLES = VALID_HZ | VALID_V;
constexpr unsigned int VALID_DISTANCES =
    VALID_SLOPE_DISTANCE | VALID_HORIZONTAL_DISTANCE | VALID_HEIGHT_DIFFERENCE;

class PLATFORM_API MeasDataC {
public:
    MeasDataC() = default;

    // Radians; V from the zenith, above π in face two.
    double GetHz() const { return m_hz; }
    double GetV() const { return m_v; }
    // Metres.
    double GetSlopeDistance() const { return m_slopeDistance; }
    double GetHorizontalDistance() const { return m_horizontalDistance; }
    // D · cos V less the reflector height.
    double GetHeightDifference() const { return m_heightDifference; }
    // 1 when V ≤ π, else 2.
    int GetFace() const { return m_face; }
    unsigned int GetValidity() const { return m_validity; }
    // Whether every one of the bits is set.
    bool IsValid(unsigned int bits) const { return (m_validity & bits) == bits; }

    void SetHz(double hz) { m_hz = hz; }
    // Sets the face from V as well.
    void SetV(double v);
    void SetSlopeDistance(double distance) { m_slopeDistance = distance; }
    void SetHorizontalDistance(double distance) { m_horizontalDistance = distance; }
    void SetHeightDifference(double difference) { m_heightDifference = difference; }
    void SetFace(int face) { m_face = face; }
    void SetValidity(unsigned int validity) { m_validity = validity; }

private:
    double m_hz = 0.0;
    double m_v = 0.0;
    double m_slopeDistance = 0.0;
    double m_horizontalDistance = 0.0;
    double m_heightDifference = 0.0;
    int m_face = 1;
    unsigned int m_validity = 0;
};

} // namespace TPI
