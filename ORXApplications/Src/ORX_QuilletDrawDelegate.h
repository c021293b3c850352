#pragma once

// Feeds the development diagram of the evaluation: keeps the chosen point and writes the line below the
// diagram, "n/count | profile distance | stationing | deroled distance" of the chosen point, or
// "-/- | -.--- | -.--- | -.---" when there is none; then the diagram is redrawn.

namespace ORXApplications {

class CDrawDialog;
class CMainModel;

class CQuilletDrawDelegate {
public:
    explicit CQuilletDrawDelegate(CMainModel* pModel);
    CQuilletDrawDelegate(const CQuilletDrawDelegate&) = delete;
    CQuilletDrawDelegate& operator=(const CQuilletDrawDelegate&) = delete;
    virtual ~CQuilletDrawDelegate();

    // A null dialog is reported ("dialog") and forgets the one held.
    void setDrawDialog(CDrawDialog* dialog);
    CDrawDialog* getDrawDialog() const { return m_drawDialog; }
    // Forgets the diagram page, before its panel deletes it.
    void releaseDrawDialog() { m_drawDialog = nullptr; }
    void setChosenIndex(int index) { m_nChosenIndex = index; }
    int getChosenIndex() const { return m_nChosenIndex; }
    // Without a diagram page reported ("m_drawDialog"), nothing touched.
    void refresh();

private:
    int m_nChosenIndex;
    CMainModel* m_pMainModel;
    CDrawDialog* m_drawDialog;
};

} // namespace ORXApplications
