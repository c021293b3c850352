#pragma once

// Read-only access to the points of a closed profile (internal): point i carries the signed
// radius of the segment that ends in it (0 for a straight, positive turning clockwise). Every
// getter returns false, and leaves its outputs as they were, for an index outside 0 to count() - 1.

namespace ORX {
namespace Calculations {

class IProfilePointSource {
public:
    IProfilePointSource() = default;
    IProfilePointSource(const IProfilePointSource&) = delete;
    IProfilePointSource& operator=(const IProfilePointSource&) = delete;
    virtual ~IProfilePointSource() = default;

    virtual int count() const = 0;
    virtual bool getXY(int index, double& x, double& y) const = 0;
    virtual bool getX(int index, double& x) const = 0;
    virtual bool getY(int index, double& y) const = 0;
    virtual bool getRadius(int index, double& radius) const = 0;
    virtual bool getPoint(int index, double& x, double& y, double& radius) const = 0;
};

// A point source whose partial getters read through getPoint.
class ProfilePointSourceBase : public IProfilePointSource {
public:
    bool getXY(int index, double& x, double& y) const override {
        double radius = 0.0;
        return getPoint(index, x, y, radius);
    }
    bool getX(int index, double& x) const override {
        double y = 0.0;
        return getXY(index, x, y);
    }
    bool getY(int index, double& y) const override {
        double x = 0.0;
        return getXY(index, x, y);
    }
    bool getRadius(int index, double& radius) const override {
        double x = 0.0, y = 0.0;
        return getPoint(index, x, y, radius);
    }
};

} // namespace Calculations
} // namespace ORX
