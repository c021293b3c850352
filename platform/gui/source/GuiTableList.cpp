/*
 * Gives a table dialog its one list line, and counts that list as present only while it is still
 * among the dialog's lines.
 */
#include "GuiTableDialog.h"

#include "GuiInternal.h"
#include "GuiListCtrl.h"

namespace GUI {

bool TableDialogC::SetList(ListMultiColCtrlC* list) {
    ListMultiColCtrlC* const current = GetList();
    const bool accepted = list && (!list->GetDialog() || list == current);
    if (!detail::enter("GUI", "TableDialogC::SetList",
                       detail::argsOf(detail::nameOf(*this), detail::named(list)),
                       detail::boolText(accepted)) ||
        !accepted || list == current) {
        return accepted;
    }
    if (current) {
        RemoveLine(current);
        // Inside a dispatch the delete waits for its end, so a handler of the old list can still
        // return.
        PLT::EventQueue::deleteLater([current] { delete current; });
    }
    m_list = list;
    AddLine(list);
    DialogAccess::focus(*this, *list);
    return true;
}

ListMultiColCtrlC* TableDialogC::GetList() const {
    for (int i = 0; i < GetLineCount(); ++i) {
        if (GetLine(i) == m_list) {
            return m_list;
        }
    }
    return nullptr;
}

} // namespace GUI
