/*
 * Stores a guidance vector behind a handle: an origin in axis coordinates, a flag for
 * axis-parallel or straight, and a direction for the straight kind. Each handle owns its own
 * state, so copies are independent of one another. The two setters that choose the kind update
 * flag and direction together, while the setters that work from projected angles replace the
 * direction alone. Projected angles are not stored but derived from the direction when asked for.
 */
#include "GuidanceVectorDefinition.h"

#include "Utilities.h"

namespace ORX {
namespace Calculations {

// The state behind a definition handle: the origin, the kind and the straight direction.
class GuidanceVectorDefinitionImpl {
public:
    // The axis-parallel default is relied on by the factory, which sets only the origin for that
    // kind.
    GuidanceVectorDefinitionImpl() : m_Origin(), m_bAxisParallel(true), m_Direction() {}
    GuidanceVectorDefinitionImpl(const GuidanceVectorDefinitionImpl& other) = default;
    GuidanceVectorDefinitionImpl& operator=(const GuidanceVectorDefinitionImpl& other) = default;
    virtual ~GuidanceVectorDefinitionImpl() = default;

    AxisPoint m_Origin;
    bool m_bAxisParallel;
    // Read only for a straight vector.
    GuidanceOffsets m_Direction;
};

namespace {

// The utilities take directions in an AxisPoint, so it serves here as a carrier of components, not
// as a position: stationing holds forward, x holds right and y holds up. AsOffsets is the exact
// reverse.
AxisPoint AsAxisPoint(const GuidanceOffsets& direction) {
    return AxisPoint(direction.forward, direction.right, direction.up);
}

GuidanceOffsets AsOffsets(const AxisPoint& components) {
    return GuidanceOffsets(components.stationing, components.x, components.y);
}

} // namespace

GuidanceVectorDefinition::GuidanceVectorDefinition() : m_pImpl(new GuidanceVectorDefinitionImpl()) {}

GuidanceVectorDefinition::GuidanceVectorDefinition(const GuidanceVectorDefinition& other)
    : m_pImpl(new GuidanceVectorDefinitionImpl(*other.getImpl())) {}

// Copies the values into the existing state object, so the handle keeps its own object and shares
// nothing with the other.
GuidanceVectorDefinition& GuidanceVectorDefinition::operator=(const GuidanceVectorDefinition& other) {
    if (this != &other) {
        *m_pImpl = *other.getImpl();
    }
    return *this;
}

GuidanceVectorDefinition::~GuidanceVectorDefinition() = default;

// A const handle still gives access to modifiable state, so keeping const methods free of changes
// is up to this class.
GuidanceVectorDefinitionImpl* GuidanceVectorDefinition::getImpl() const {
    return m_pImpl.get();
}

void GuidanceVectorDefinition::setVectorOriginPoint(AxisPoint origin) {
    getImpl()->m_Origin = origin;
}

AxisPoint GuidanceVectorDefinition::getVectorOriginPoint() const {
    return getImpl()->m_Origin;
}

void GuidanceVectorDefinition::setVectorDirectionAsAxisParallel() {
    getImpl()->m_bAxisParallel = true;
    // Clears the old direction so that no earlier straight one can be read back later.
    getImpl()->m_Direction = GuidanceOffsets();
}

// Stores the direction as given, without normalizing or checking it. The factory passes unit or
// zero vectors, and the calculator rejects zero or non-finite ones when it uses them.
void GuidanceVectorDefinition::setVectorDirectionAsStraight(GuidanceOffsets direction) {
    getImpl()->m_bAxisParallel = false;
    getImpl()->m_Direction = direction;
}

GuidanceOffsets GuidanceVectorDefinition::getVectorDirection() const {
    return getImpl()->m_Direction;
}

bool GuidanceVectorDefinition::isVectorDirectionAxisParallel() const {
    return getImpl()->m_bAxisParallel;
}

// Works on the stored direction whatever the kind, as do the two getters that follow.
double GuidanceVectorDefinition::getGuidanceAngleProjectedInFrontViewPlane() const {
    return Utilities::getGuidanceAngleInFrontView(AsAxisPoint(getImpl()->m_Direction));
}

double GuidanceVectorDefinition::getGuidanceAngleProjectedInTopViewPlane() const {
    return Utilities::getGuidanceAngleInTopView(AsAxisPoint(getImpl()->m_Direction));
}

double GuidanceVectorDefinition::getGuidanceAngleProjectedInSideViewPlane() const {
    return Utilities::getGuidanceAngleInSideView(AsAxisPoint(getImpl()->m_Direction));
}

// Leaves the kind as it is, like the two setters after it. The calculator reads the direction only
// for a straight vector, so an axis-parallel definition must be made straight beforehand; calling
// setVectorDirectionAsStraight afterwards would overwrite the direction set here.
void GuidanceVectorDefinition::setVectorDirectionFromProjectedAnglesFrontAndTopViewPlane(double front,
                                                                                         double top,
                                                                                         double length) {
    getImpl()->m_Direction =
        AsOffsets(Utilities::getGuidanceVectorFromFrontAndTopViewAngles(front, top, length));
}

void GuidanceVectorDefinition::setVectorDirectionFromProjectedAnglesTopAndSideViewPlane(double top,
                                                                                        double side,
                                                                                        double length) {
    getImpl()->m_Direction =
        AsOffsets(Utilities::getGuidanceVectorFromTopAndSideViewAngles(top, side, length));
}

void GuidanceVectorDefinition::setVectorDirectionFromProjectedAnglesFrontAndSideViewPlane(double front,
                                                                                          double side,
                                                                                          double length) {
    getImpl()->m_Direction =
        AsOffsets(Utilities::getGuidanceVectorFromFrontAndSideViewAngles(front, side, length));
}

} // namespace Calculations
} // namespace ORX
