#pragma once
// The application: starts the graphics, makes the main window and runs the
// whole game inside itself; the last handler of every game exception, whose
// message it shows; and the process's exit code.
#include <cstdint>
#include <functional>

class CMainWnd;

// The caption of an exception's message by its code: "File not found",
// "Out of Memory", else "A problem has occurred".
const char* ExceptionCaption(int32_t code);

extern const char* const kAppCannotStart;
extern const char* const kAppCannotContinue;
extern const char* const kAppDisplayFailed;

class CGameApp {
public:
    // 1 when the game ran to its end, 0 when it could not start or failed.
    int InitInstance();
    // The process's exit code: 0 after a normal end, 1 after a failure.
    int ExitInstance();

    CMainWnd* gameWnd = nullptr;
    int result = 0;
    bool failed = false;
    // Where the start-up and failure messages go (text, caption); stderr
    // unless replaced.
    std::function<void(const char*, const char*)> showMessage;
    // The main window's life, replaceable by tests: made, Init, Run.
    std::function<CMainWnd*()> makeWindow;

private:
    void Show(const char* text, const char* caption);
};
