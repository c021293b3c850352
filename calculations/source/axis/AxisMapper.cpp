#include "AxisMapper.h"

#include "AxisCalculator.h"

#include <memory>

namespace ORX {
namespace Calculations {

// The implementation behind a mapper handle: a calculator on the source and one on the target.
// The members are destroyed in reverse order, the target's calculator first.
class AxisMapperImpl {
public:
    // Source and target are each an axis definition or a block.
    template <class Source, class Target>
    AxisMapperImpl(const Source& source, const Target& target)
        : m_pSource(new AxisCalculator(source)), m_pTarget(new AxisCalculator(target)) {}
    AxisMapperImpl(const AxisMapperImpl&) = delete;
    AxisMapperImpl& operator=(const AxisMapperImpl&) = delete;
    virtual ~AxisMapperImpl() = default;

    // The first three steps: the 2-D source stationing, its axis point, the target's 2-D
    // stationing of that point.
    bool targetStationing2d(double stationing, bool inputIs3d, double& target) const {
        double s = stationing;
        if (inputIs3d && !m_pSource->stationing3dTo2d(stationing, s)) {
            return false;
        }
        double east = 0.0, north = 0.0, height = 0.0, x = 0.0, y = 0.0;
        return m_pSource->axisCoordsToAbsCoords2d(s, 0.0, 0.0, east, north, height) &&
               m_pTarget->absCoordsToAxisCoords2d(east, north, height, target, x, y);
    }

    double map(double stationing, bool inputIs3d, bool outputIs3d) const {
        double t = 0.0;
        if (!targetStationing2d(stationing, inputIs3d, t)) {
            return 0.0;
        }
        if (!outputIs3d) {
            return t;
        }
        double t3d = 0.0;
        return m_pTarget->stationing2dTo3d(t, t3d) ? t3d : 0.0;
    }

private:
    std::unique_ptr<AxisCalculator> m_pSource;
    std::unique_ptr<AxisCalculator> m_pTarget;
};

AxisMapper::AxisMapper(const boost::shared_ptr<const AxisDefinition>& source,
                       const boost::shared_ptr<const AxisDefinition>& target)
    : m_pImpl(new AxisMapperImpl(source, target)) {}

AxisMapper::AxisMapper(const boost::shared_ptr<const AxisDefinition>& source,
                       const BlockAxisDefinition& target)
    : m_pImpl(new AxisMapperImpl(source, target)) {}

AxisMapper::AxisMapper(const BlockAxisDefinition& source,
                       const boost::shared_ptr<const AxisDefinition>& target)
    : m_pImpl(new AxisMapperImpl(source, target)) {}

AxisMapper::AxisMapper(const BlockAxisDefinition& source, const BlockAxisDefinition& target)
    : m_pImpl(new AxisMapperImpl(source, target)) {}

AxisMapper::~AxisMapper() = default;

AxisMapperImpl* AxisMapper::getImpl() const {
    return m_pImpl.get();
}

bool AxisMapper::canMap(double stationing, bool is3d) const {
    double target = 0.0;
    return getImpl()->targetStationing2d(stationing, is3d, target);
}

double AxisMapper::mapStationing(double stationing, bool inputIs3d, bool outputIs3d) const {
    return getImpl()->map(stationing, inputIs3d, outputIs3d);
}

} // namespace Calculations
} // namespace ORX
