#pragma once
// The SAVE TACTICS / LOAD TACTICS dialog over the tactics screen: the
// tactics files of the user's TACTICS folder, ten rows at a time, the
// selected file's name typed in place when saving. Save writes the club's
// positions into the chosen (or a new) file; load copies a file's positions
// into the club. Its answer is 904 after the action button, 902 after
// CANCEL.
#include <memory>
#include <vector>

#include "toolkit/editbox.h"
#include "toolkit/screen.h"
#include "toolkit/scrollbar.h"
#include "toolkit/widgets.h"
#include "world/tacticsfile.h"

class CTeam;

// The date and time of the record in the data word (a CTacticsFile).
class CTacticsFileInfoWnd : public CControlWnd {
public:
    void Draw(CDrawContext& dc) override;
};

// One file: its tactic name and its manager (data word: the record, or 0).
class CTacticsFileRowWnd : public CButtonWnd {
public:
    void Draw(CDrawContext& dc) override;
    const CTacticsFile* Record() const { return reinterpret_cast<const CTacticsFile*>(dataWord); }
};

class CTacticsFileDlg : public CScreenWnd {
public:
    enum : int { kLoad = 0, kSave = 1 };
    static constexpr int kRows = 10;
    static constexpr int kConfirm = 904, kCancel = 902;

    ~CTacticsFileDlg() override;
    // 0 when the window could not be made.
    int Open(CControlWnd* screen, CTeam* club, int mode);
    void FillList();
    void Draw(CDrawContext& dc) override;
    const CEventMap* GetEventMap() const override;

    void OnConfirm(CControlWnd*);
    void OnCancel(CControlWnd*) { EndModal(kCancel); }
    void OnScroll(CControlWnd*);
    void OnRowClick(CControlWnd* row);
    void OnRowEnter(CControlWnd* row);
    void OnRowLeave(CControlWnd* row);

    int Count() const { return int(records.size()); }

    CTeam* club = nullptr;
    int mode = kLoad;
    std::vector<CTacticsFile> records;
    int selected = -1;
    CIconButtonWnd action;
    CTextButtonWnd cancel;
    CScrollBarWnd scrollBar;
    CTacticsFileInfoWnd info;
    CTacticsFileRowWnd rows[kRows];
    std::unique_ptr<CEditBoxWnd> nameBox;

private:
    void DestroyNameBox();
};
