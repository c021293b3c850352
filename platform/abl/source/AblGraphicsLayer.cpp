/*
 * Holds the objects of one map layer in the order added and tells the map when they change. Both
 * AddGeometry forms build a MapObjectC and pass it to Add, which journals, checks, stores and
 * notifies in that order. A layer can be filled before it belongs to a map; its changes are then
 * stored without notice to anyone.
 */
#include "AblGraphicsLayer.h"

#include "AblMapDialog.h"
#include "HalAssert.h"
#include "PltJournal.h"

namespace ABL {
namespace {

constexpr const char* kSource = "ABL_GraphicsLayer";

std::string layerName(int number) {
    return "layer " + std::to_string(number);
}

} // namespace

// Object 12 with a line of colour 3 and kind 1 reads "12 <geometry> colour 3 kind 1", where the
// geometry describes itself or reads "null". A point object shows its symbol instead of a colour.
std::string MapObjectC::Describe() const {
    std::string text = std::to_string(objectNumber) + " " + (geometry ? geometry->Describe() : "null");
    if (hasPointAttribute) {
        text += " symbol " + std::to_string(point.GetSymbol());
    } else {
        text += " colour " + std::to_string(line.GetColor());
    }
    return text + " kind " + std::to_string(kind);
}

GraphicsLayerC::GraphicsLayerC(int number) : m_number(number) {
    PLT::Journal::record("ABL", "GraphicsLayerC::GraphicsLayerC", PLT::journalText(number));
}

GraphicsLayerC::~GraphicsLayerC() = default;

bool GraphicsLayerC::Add(MapObjectC object) {
    // Determined first because the journal line carries the result, so a refused object is
    // recorded too.
    const bool valid = static_cast<bool>(object.geometry);
    // The text is made only for a journal that records: a map redrawn after every measured point adds
    // thousands of objects.
    if (PLT::Journal::enabled()) {
        const std::string attributes = object.hasPointAttribute
                                           ? "symbol " + std::to_string(object.point.GetSymbol()) + " " +
                                                 std::to_string(object.point.GetColor())
                                           : "line " + std::to_string(object.line.GetStyle()) + " " +
                                                 std::to_string(object.line.GetWidth()) + " " +
                                                 std::to_string(object.line.GetColor()) + " " +
                                                 std::to_string(object.line.GetMode());
        PLT::Journal::record("ABL", "GraphicsLayerC::AddGeometry",
                             layerName(m_number) + ", " + std::to_string(object.objectNumber) + ", " +
                                 (valid ? object.geometry->Describe() : "null") + ", " + attributes +
                                 ", kind " + std::to_string(object.kind),
                             valid ? "true" : "false");
    }
    // An object without geometry is refused: nothing is stored and the map is not told.
    if (!valid) {
        HAL_Assert("geometry", m_number, object.objectNumber, kSource, 1);
        return false;
    }
    // The object is empty after the move, so whatever needs its contents has to come before this
    // line.
    m_objects.push_back(std::move(object));
    Changed();
    return true;
}

bool GraphicsLayerC::AddGeometry(const GMP::Ptr<GMP::GeometryC>& geometry, const PointAttributeC& point,
                                 const LabelAttributeC& label, int kind, int objectNumber) {
    // The flag marks the point attribute as the one that counts; the line attribute is only a
    // default filler. The overload for lines does the reverse.
    return Add(MapObjectC{geometry, true, point, LineAttributeC(), label, kind, objectNumber});
}

bool GraphicsLayerC::AddGeometry(const GMP::Ptr<GMP::GeometryC>& geometry, const LineAttributeC& line,
                                 const LabelAttributeC& label, int kind, int objectNumber) {
    return Add(MapObjectC{geometry, false, PointAttributeC(), line, label, kind, objectNumber});
}

void GraphicsLayerC::RemoveAllGeometries() {
    // Written before the clear, so the result shows how many objects were removed.
    PLT::Journal::record("ABL", "GraphicsLayerC::RemoveAllGeometries", layerName(m_number),
                         std::to_string(m_objects.size()));
    m_objects.clear();
    // The map is told even when the layer was already empty.
    Changed();
}

// Object numbers need not be unique, so every match is returned, in the order added. The entries
// are copies: later changes to the layer leave the result's length and order alone.
std::vector<MapObjectC> GraphicsLayerC::FindObjects(int objectNumber) const {
    std::vector<MapObjectC> found;
    for (const MapObjectC& object : m_objects) {
        if (object.objectNumber == objectNumber) {
            found.push_back(object);
        }
    }
    return found;
}

// Runs once for each object added, so filling a layer that is already in a map calls LayerChanged
// as many times.
void GraphicsLayerC::Changed() const {
    if (m_map) {
        m_map->LayerChanged();
    }
}

} // namespace ABL
