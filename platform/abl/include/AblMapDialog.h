#pragma once

// The map dialog: a standard dialog whose first line is the map view, followed by the text lines added
// below it. It owns its graphics layers and draws them in the order added, fitted to the view (y up,
// aspect kept, a margin of 5 per cent each side) and scaled by the zoom factor. The view's last paint is
// a recording canvas (GetCanvas), which the host turns into braille or SVG.
//
// Its own function-key handlers zoom: SHIFT F3 zooms in (× 2), SHIFT F4 out (÷ 2), both labelled and
// active from the start; a subclass may replace them. The display mode (1 or 2), the layer option and the
// argument of UpdateView are kept and journalled; they do not change the drawing.

#include "AblGraphicsLayer.h"
#include "GuiDialog.h"
#include "GuiDrawCtrl.h"
#include "PlatformApi.h"
#include "PltCanvas.h"

#include <vector>

namespace GUI {
class EditStringCtrlC;
} // namespace GUI

namespace ABL {

class PLATFORM_API MapDialogC : public GUI::StandardDialogC {
public:
    explicit MapDialogC(int style = 0);
    ~MapDialogC() override;

    // Takes the layer over (deleted with the dialog); false (assertion) for null or a layer already in a
    // map.
    bool AddLayer(GraphicsLayerC* layer);
    int GetLayerCount() const { return static_cast<int>(m_layers.size()); }
    // In the order added; null outside.
    GraphicsLayerC* GetLayer(int position) const;

    void SetLayerOption(int option);
    int GetLayerOption() const { return m_layerOption; }
    void SetDisplayMode(int mode);
    int GetDisplayMode() const { return m_displayMode; }
    // Fits the view to the layers and repaints now when the dialog is displayed.
    void UpdateView(int flag);
    // Repaints now when the dialog is displayed.
    void Redraw();

    // A text line below the map (owned, as every line).
    bool AddTextLine(GUI::EditStringCtrlC* line);

    // The zoom factor of the view, 1 at start, between 1/64 and 64.
    double GetZoom() const { return m_zoom; }
    void SetZoom(double factor);
    // The map view line and its last paint.
    GUI::DrawCtrlC* GetView() const { return m_view; }
    const PLT::Canvas& GetCanvas() const;

    // The platform's zoom.
    void OnShiftF3Pressed() override;
    void OnShiftF4Pressed() override;

private:
    friend class GraphicsLayerC;
    friend class MapViewC;
    void LayerChanged();

    std::vector<GraphicsLayerC*> m_layers;
    int m_layerOption = 0;
    int m_displayMode = 2;
    double m_zoom = 1.0;
    GUI::DrawCtrlC* m_view = nullptr;
};

} // namespace ABL
