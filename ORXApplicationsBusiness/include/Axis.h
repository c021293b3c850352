#pragma once

// The axis of a heading: a tube with a horizontal and a vertical alignment, or a vertical shaft.
// An axis is plain data; axisDefinition() turns it into a new definition for the calculation
// library on every call, so the caller may add to the definition (a construction stage adds its
// transverse slopes) without touching the axis or other definitions.
//
// Units: metres for stationings, coordinates, heights, radii and lengths; radians for azimuths
// (clockwise from north). Radii are signed as the calculation library takes them: positive for a
// right-hand curve, 0 for a straight.

#include "ORXBusinessApi.h"
#include "ProjectTypes.h"

#include <AxisDefinition.h>

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace ORXApplicationsBusiness {

// The axis of a heading, whatever its kind.
class ORXBUSINESS_API IAxis {
public:
    IAxis();
    IAxis(const IAxis& other);
    IAxis& operator=(const IAxis& other);

    virtual ~IAxis();
    virtual void name(const std::wstring& name) = 0;
    virtual const std::wstring& name() const = 0;
    // The smallest and the largest 2-D stationing of the axis, from a definition built for the call.
    virtual double definedRangeStart() const = 0;
    virtual double definedRangeEnd() const = 0;
    virtual bool isShaft() const = 0;
    // A new definition of the axis. Throws std::runtime_error for an element of unknown type.
    virtual boost::shared_ptr<ORX::Calculations::AxisDefinition> axisDefinition() const = 0;
};

// An element of the horizontal alignment: a straight (start values and length), an arc (also the
// start radius) or a clothoid (start and end radius).
class ORXBUSINESS_API HorizontalAlignmentElement {
public:
    HorizontalAlignmentElement(HorizontalAlignmentType type, double startStationing, double startEast,
                               double startNorth, double startAzimuth, double startRadius, double endRadius,
                               double length);

    HorizontalAlignmentType type() const;
    double startStationing() const;
    double startEast() const;
    double startNorth() const;
    double startAzimuth() const;
    double startRadius() const;
    double endRadius() const;
    double length() const;

private:
    HorizontalAlignmentType m_type;
    double m_startStationing;
    double m_startEast;
    double m_startNorth;
    double m_startAzimuth;
    double m_startRadius;
    double m_endRadius;
    double m_length;
};

// A point of the vertical alignment (stationing, height) with the curve that rounds it there: the
// radius of a circle, or the parameter of a parabola; unused for a kink.
class ORXBUSINESS_API VerticalAlignmentElement {
public:
    VerticalAlignmentElement(VerticalAlignmentType type, double stationing, double height, double radius);

    VerticalAlignmentType type() const;
    double stationing() const;
    double height() const;
    double radius() const;

private:
    VerticalAlignmentType m_type;
    double m_stationing;
    double m_height;
    double m_radius;
};

// A vertical shaft from (startEast, startNorth, startHeight) to endHeight; its stationing begins
// at startStationing.
class ORXBUSINESS_API ShaftAlignment {
public:
    ShaftAlignment(double startStationing, double startEast, double startNorth, double startHeight,
                   double endHeight);

    double startStationing() const;
    double startEast() const;
    double startNorth() const;
    double startHeight() const;
    double endHeight() const;

private:
    double m_startStationing;
    double m_startEast;
    double m_startNorth;
    double m_startHeight;
    double m_endHeight;
};

class ORXBUSINESS_API TubeAxis : public IAxis {
public:
    TubeAxis();
    // A copy shares the alignment elements.
    TubeAxis(const TubeAxis& other);
    TubeAxis& operator=(const TubeAxis& other);
    ~TubeAxis() override;

    void name(const std::wstring& name) override;
    const std::wstring& name() const override;
    double definedRangeStart() const override;
    double definedRangeEnd() const override;
    bool isShaft() const override;
    // The horizontal elements, then the vertical ones, each in vector order; an element that the
    // calculation library refuses is left out. Throws "invalid horizontal alignment type" or
    // "invalid vertical alignment type".
    boost::shared_ptr<ORX::Calculations::AxisDefinition> axisDefinition() const override;

    const std::vector<boost::shared_ptr<HorizontalAlignmentElement>>& horizontalAlignment() const;
    void horizontalAlignment(const std::vector<boost::shared_ptr<HorizontalAlignmentElement>>& elements);
    const std::vector<boost::shared_ptr<VerticalAlignmentElement>>& verticalAlignment() const;
    void verticalAlignment(const std::vector<boost::shared_ptr<VerticalAlignmentElement>>& elements);

private:
    std::wstring m_name;
    std::vector<boost::shared_ptr<HorizontalAlignmentElement>> m_horizontalAlignment;
    std::vector<boost::shared_ptr<VerticalAlignmentElement>> m_verticalAlignment;
};

// A copy shares the shaft alignment of the axis it was copied from.
class ORXBUSINESS_API ShaftAxis : public IAxis {
public:
    ShaftAxis();
    ShaftAxis(const ShaftAxis& other);
    ShaftAxis& operator=(const ShaftAxis& other);
    ~ShaftAxis() override;

    void name(const std::wstring& name) override;
    const std::wstring& name() const override;
    double definedRangeStart() const override;
    double definedRangeEnd() const override;
    bool isShaft() const override;
    // Throws "shaft alignment not set" while the axis has no shaft alignment.
    boost::shared_ptr<ORX::Calculations::AxisDefinition> axisDefinition() const override;

    const boost::shared_ptr<ShaftAlignment> shaftAlignment() const;
    void shaftAlignment(const boost::shared_ptr<ShaftAlignment>& alignment);

private:
    std::wstring m_name;
    boost::shared_ptr<ShaftAlignment> m_shaftAlignment;
};

} // namespace ORXApplicationsBusiness
