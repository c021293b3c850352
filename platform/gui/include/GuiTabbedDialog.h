#pragma once

// The tabbed dialog: tab pages (dialogs) with their tab titles, one current. Keys go to the current page
// first, then to the tabbed dialog, then to its controller. RemovePage takes a page out without deleting
// it (the page is its adder's again); pages still added when the tabbed dialog is deleted go with it.
//
// SelectPage shows the page and always raises OnPageChanged, even for the current index; between
// BeginPageUpdate and EndPageUpdate nothing is raised and indices are clamped to the pages there are.
// Raw keys reach OnKey, pressed then released; 0 ends the handling, 1 lets the platform act (609 selects
// the next tab, other keys go to the current page's lines).

#include "GuiDialog.h"
#include "PlatformApi.h"

#include <vector>

namespace GUI {

class PLATFORM_API TabbedDialogC : public StandardDialogC {
public:
    explicit TabbedDialogC(int style = 0);
    ~TabbedDialogC() override;

    // Appends a page; false for a null page or one that already is a page somewhere.
    bool AddPage(BaseDialogC* page, const StringC& tab);
    // Takes the page out (not deleted); false for a bad index.
    bool RemovePage(int position);
    int GetPageCount() const;
    // The current page's position, −1 without pages.
    int GetCurrentPage() const;
    BaseDialogC* GetPage(int position) const;
    BaseDialogC* GetCurrentPageDialog() const;
    StringC GetPageTitle(int position) const;
    // False for a bad index outside an update.
    bool SelectPage(int position);
    void BeginPageUpdate();
    void EndPageUpdate();
    bool IsUpdatingPages() const { return m_updates > 0; }

    virtual void OnPageChanged(int position);
    // 0: handled; 1: let the platform act.
    virtual int OnKey(int code, bool pressed);

    bool HandleKey(int code) override;

private:
    friend struct DialogAccess;
    struct Page {
        BaseDialogC* dialog;
        StringC tab;
    };
    bool TakesRawKeys() const override { return true; }
    int CallOnKey(int code, bool pressed) override;
    // Shows the page at `position` in place of `previous` when the tabbed dialog is displayed.
    void SwitchDisplayedPage(BaseDialogC* previous);
    void Unlink(BaseDialogC* page);

    std::vector<Page> m_pages;
    int m_current = -1;
    int m_updates = 0;
};

} // namespace GUI
