#pragma once
// The 3D match in the game's own window: each frame runs the viewer's tick,
// draws its scene and display into the window's canvas in the match palette
// and shows it, paced by the real clock. Keys go to the viewer's
// controllers; Ctrl+Shift+Insert saves a screenshot as the screens do.
// The match may switch the display to another mode while it runs; closing
// puts the screens' own mode back.
#include <cstdint>
#include <memory>

#include "match/engine/match_view.h"
#include "render3d/drawcontext3d.h"

class CMatchScene;

class CGameMatchWindow : public CMatchViewWindow {
public:
    CGameMatchWindow();
    ~CGameMatchWindow() override;

    bool IsOpen() const override { return open_; }
    bool Open(CMatchView& view) override;
    void Close(CMatchView& view) override;
    int RunModal(CMatchView& view) override;
    void EndModal(int code) override;
    uint32_t Now() override;
    // Switches the display to w x h when it can show that size (in a window,
    // one that fits on the desktop; full screen, a mode the screen offers)
    // and draws into the new canvas; false, with nothing changed, otherwise.
    bool SetResolution(int w, int h) override;

    // The last frame as "screenNN.bmp" in the user's folder, in the match
    // palette; false when there is no frame or it could not be written.
    bool SaveScreenshot(char* nameOut = nullptr, int n = 0);
    int64_t frames = 0;  // frames shown since the window was made

protected:
    // After each frame is shown (for the tools and tests that watch it).
    virtual void FrameShown(CMatchView&) {}

private:
    bool DrawAndShow();
    // The drawing context over the display's canvas as it now is.
    bool AttachCanvas();
    // The display window (or the display alone) in mode w x h.
    bool SwitchDisplay(int w, int h);
    void Key(int scanCode, bool down);

    bool open_ = false;
    bool running_ = false;
    bool ended_ = false;
    int code_ = 0;
    std::unique_ptr<CMatchScene> scene_;
    CMatchView* sceneView_ = nullptr;
    CDrawContext3D ctx_;
    CPaletteEntry keptPalette_[256];
    int keptWidth_ = 0, keptHeight_ = 0;  // the screens' mode
};

// The game's window when a real display is open, else null (the viewer
// then runs headless).
std::unique_ptr<CMatchViewWindow> CreateGameMatchWindow();
