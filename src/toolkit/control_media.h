#pragma once
#include <memory>
#include <vector>

class CSurface;

// What the image-state rows take from the image readers
// (toolkit/control_media.cpp).
// Every frame of a GIF file as 8-bit surfaces in the game palette; false
// when the file cannot be opened.
bool DecodeGifFrames(const char* path, std::vector<std::unique_ptr<CSurface>>& frames);
// Clips: whether a surface plays one, starting it, and its next frame (at
// the clip's end it starts again and there is no frame this time).
bool IsVideoSurface(const CSurface& s);
bool StartVideo(CSurface& s);
bool NextVideoFrame(CSurface& s);
