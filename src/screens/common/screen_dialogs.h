#pragma once
// The pop-ups one screen folder opens and another builds: the manager menu's
// entry pop-ups (fines, TV rights, offers and loan requests), the news, the
// sound and match options. Each folder installs its own in its
// Register...Screens(); a pop-up nobody installed is not shown, and its
// caller goes on as after a pop-up that could not be opened.
#include <cstdint>
#include <memory>

#include "frame/screen_seam.h"

class CControlWnd;
class CPlayer;
class CTeam;
struct CMatchOptions;

// Each runs its pop-up modally over parent and destroys it. The answers are
// the pop-up's modal result, or kDialogNotOpened when it could not be made.
constexpr int kDialogNotOpened = -0x7ffffffe;

struct CScreenDialogs {
    // The fines the club has to pay: one line per counter, each cleared.
    int (*fines)(CControlWnd* parent, CTeam* club) = nullptr;
    // "A TV station has bought the rights..." with the amount.
    int (*tvRights)(CControlWnd* parent, float amount) = nullptr;
    // The offers other clubs made for one of the club's players.
    int (*clubOffers)(CControlWnd* parent, CPlayer* player, CTeam* club) = nullptr;
    // A loan request for the player: non-zero when it was accepted.
    int (*loanRequest)(CControlWnd* parent, CPlayer* player, CTeam* club) = nullptr;
    int (*news)(CControlWnd* parent, CTeam* club) = nullptr;
    int (*soundOptions)(CControlWnd* parent) = nullptr;
    // 100 OK, 101 CANCEL.
    int (*matchOptions)(CControlWnd* parent, CMatchOptions* options, int matchRunning) = nullptr;
};
extern CScreenDialogs g_screenDialogs;

// Runs an installed pop-up; kDialogNotOpened when there is none.
template <class Fn, class... A>
int RunScreenDialog(Fn* fn, A... args) {
    return fn ? fn(args...) : kDialogNotOpened;
}

// A pop-up runner that answers 0 when it could not open, in the form the
// table above holds: PopUpAnswer<RunNewsDialog>.
template <auto Run, class... A>
int PopUpAnswer(A... args) {
    const int answer = int(Run(args...));
    return answer ? answer : kDialogNotOpened;
}

// A dialog that opens with Open(parent, args...), run modally and destroyed:
// DialogPopUp<CClubOffersDlg>.
template <class Dialog, class... A>
int DialogPopUp(CControlWnd* parent, A... args) {
    if (!g_interactive) return kDialogNotOpened;
    auto dlg = std::make_unique<Dialog>();
    if (!dlg->Open(parent, args...)) return kDialogNotOpened;
    const int answer = dlg->RunModal(0);
    dlg->Destroy();
    return answer;
}

// The match options pop-up was offered in this game: cleared by the start
// menu, set by the manager menu's CONTINUE, the option bar's match options
// button and a loaded game.
extern int g_matchOptionsShown;

// With VARDOLIN98_TRACE set in the environment, a line on stderr for each
// screen and pop-up as it is shown ("shown 914", "shown level"), so that a
// script driving the game can wait for what is on the screen.
void TraceShown(const char* what);
void TraceShown(int screenId);
