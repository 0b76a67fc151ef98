// The results browser's view interface and its table of view makers.
#include "screens/common/result_view.h"

#include <array>

#include "toolkit/messagebox.h"

namespace {
std::array<ResultViewMaker, kNumResultViews>& Table() {
    // Built on the first call, so a registration made during static initialisation finds it ready.
    // All makers start as null.
    static std::array<ResultViewMaker, kNumResultViews> table{};
    return table;
}
}  // namespace

int CResultView::CanShow(CControlWnd*, CCompetition*) { return 1; }

// Returns 0 so that a view's CanShow can refuse in a single return statement.
int RefuseResultView(CControlWnd* screen, const char* caption, const char* text) {
    if (screen) ShowMessageBox(screen, caption, text, kMsgOk);
    return 0;
}

void RegisterResultView(int viewNumber, ResultViewMaker make) {
    // A number outside 0-15 is ignored without notice.
    if (viewNumber < 0 || viewNumber >= kNumResultViews) return;
    Table()[size_t(viewNumber)] = make;
}

std::unique_ptr<CResultView> MakeResultView(int viewNumber) {
    if (viewNumber < 0 || viewNumber >= kNumResultViews) return nullptr;
    const ResultViewMaker make = Table()[size_t(viewNumber)];
    return make ? make() : nullptr;
}

void ClearResultViews() { Table().fill(nullptr); }
