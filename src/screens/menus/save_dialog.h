#pragma once
// The save and load dialog: the ten saved-game slots of the current league
// mode with their names, managers, levels and dates.
#include <cstdint>
#include <memory>

#include "toolkit/editbox.h"
#include "toolkit/screen.h"
#include "toolkit/widgets.h"

class CControlWnd;
class CSavedGame;
class CTeam;

// The details of the slot under the pointer; the data word is its header.
class CSaveInfoPanelWnd : public CControlWnd {
public:
    void Draw(CDrawContext& dc) override;
};

// One slot's row: save name and manager; the data word is its header.
class CSaveSlotButtonWnd : public CButtonWnd {
public:
    void Draw(CDrawContext& dc) override;
};

class CSaveGameDlg : public CScreenWnd {
public:
    static constexpr int kNoSlot = 10;
    // Saving wants this much free space for a new slot.
    static constexpr double kFreeSpaceNeeded = 3145728.0;

    CSaveGameDlg();
    ~CSaveGameDlg() override;
    // False when the dialog was not made (in save mode also when the disk
    // is too full).
    bool Open(CControlWnd* parent, CTeam* club, int mode);
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;

    void LoadSlotHeaders();
    void FreeHeaders();
    void OnSaveOrLoad(CControlWnd*);
    void OnCancel(CControlWnd*);
    void OnSlot(CControlWnd* control);
    void OnSlotPointerEnter(CControlWnd* control);
    void OnSlotPointerLeave(CControlWnd* control);

    CTeam* club = nullptr;
    int mode = 0;  // 1 save, 0 load
    std::unique_ptr<CSavedGame[]> headers;
    int chosen = kNoSlot;
    CSaveInfoPanelWnd info;
    CSaveSlotButtonWnd rows[10];
    CIconButtonWnd action;
    CTextButtonWnd cancel;
    std::unique_ptr<CEditBoxWnd> nameBox;
    // Where the free space is read (tests replace it).
    static double (*freeSpace)();
};

// Opens the dialog over parent (mode 1 save, 0 load), runs it and destroys
// it: the operation's result (non-zero on success), 0 when cancelled or not
// opened. A successful load sets g_gameLoaded.
int RunSaveGameDialog(CControlWnd* parent, CTeam* club, int mode);
