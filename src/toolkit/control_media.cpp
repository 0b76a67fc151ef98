// GIF files as the frames of a control's image row, and the video clips
// that play in one.
#include "toolkit/control_media.h"

#include <memory>
#include <vector>

#include "frame/packagemanager.h"
#include "toolkit/frameset.h"
#include "toolkit/surface.h"

bool DecodeGifFrames(const char* path, std::vector<std::unique_ptr<CSurface>>& frames) {
    if (!path || !PackageFileExists(path)) return false;
    CFrameSet set;
    // A damaged image ends the frames; those before it stay.
    set.LoadGifFrames(path);
    for (int i = 0; i < set.Count() && set[i].HasPixels(); ++i)
        frames.push_back(std::make_unique<CSurface>(std::move(set[i])));
    return !frames.empty();
}

bool IsVideoSurface(const CSurface& s) { return s.IsVideo(); }

bool StartVideo(CSurface& s) { return s.PlayVideo(); }

bool NextVideoFrame(CSurface& s) {
    if (s.UpdateVideoFrame()) return true;
    s.StopVideo();
    s.PlayVideo();
    return false;
}
