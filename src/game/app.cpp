/*
 * Runs the game from start-up to exit code. InitInstance starts the graphics, then makes,
 * initialises and runs the main window, and turns exceptions into a message and a result.
 * ExitInstance comes after it, frees what is left and reads result and failed.
 */
#include "game/app.h"

#include <cstdio>
#include <new>

#include "core/exception.h"
#include "game/main_window.h"
#include "toolkit/buttons.h"
#include "toolkit/startup.h"

const char* const kAppCannotStart = "Application cannot start.\nPlease try again or reinstall.";
const char* const kAppCannotContinue = "Application cannot continue.";
const char* const kAppDisplayFailed = "The display couldn\xB4t be started.\nApplication cannot start.\nPlease try again or reinstall.";

const char* ExceptionCaption(int32_t code) {
    switch (code) {
        case CGFXException::kFileNotFound: return "File not found";
        case CGFXException::kOutOfMemory: return "Out of Memory";
        default: return "A problem has occurred";
    }
}

void CGameApp::Show(const char* text, const char* caption) {
    if (showMessage) {
        showMessage(text, caption);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", caption ? caption : "VARDOLIN 98", text ? text : "");
}

int CGameApp::InitInstance() {
    // No launcher and no colour depth to switch: English, any display.
    SetLanguage(1);
    // The CGFXException handler leaves this value alone, so failed is what tells ExitInstance
    // about such an end.
    result = 1;
    bool shown = false, entered = false;
    try {
        if (!Graphics_Startup()) {
            Show(kAppDisplayFailed, "VARDOLIN 98");
            result = 0;
            shown = true;
        } else {
            gameWnd = makeWindow ? makeWindow() : new (std::nothrow) CMainWnd();
            if (!gameWnd) throw CGFXException("", CGFXException::kOutOfMemory);
            if (!gameWnd->Init()) {
                result = 0;
            } else {
                entered = true;
                result = gameWnd->Run();
            }
        }
    } catch (const CGFXException& e) {
        failed = true;
        // An abort ends without a message: result is still 1, so the last check stays quiet too.
        if (e.code != CGFXException::kAbort) {
            // The window and the graphics go before the message is shown; the null pointer keeps
            // ExitInstance from deleting the window twice.
            delete gameWnd;
            gameWnd = nullptr;
            Graphics_Shutdown();
            Show(e.text, ExceptionCaption(e.code));
            shown = true;
        }
    } catch (const std::bad_alloc&) {
        result = 0;
    } catch (...) {
        result = 0;
    }
    // Covers the failures that have shown nothing yet; entered tells a failed start from a failed
    // run.
    if (!result && !shown) Show(entered ? kAppCannotContinue : kAppCannotStart, "VARDOLIN 98");
    return result;
}

int CGameApp::ExitInstance() {
    delete gameWnd;
    gameWnd = nullptr;
    Graphics_Shutdown();
    return result && !failed ? 0 : 1;
}
