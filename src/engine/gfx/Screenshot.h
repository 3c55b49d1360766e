#pragma once

#include <filesystem>

#include "engine/gfx/PixelImage.h"

namespace engine {

class Renderer;

// Writes an image as PNG. The file appears complete or not at all, as an output file does
// (engine/platform/OutputFile.h): a path that is not a regular file is refused. False (and a
// log line) on failure.
bool SavePng(const PixelImage& image, const std::filesystem::path& path);

// Writes what the renderer has drawn so far this frame; call it after drawing and before
// EndFrame (or use Renderer::RequestScreenshot to have EndFrame do it).
bool SaveScreenshot(const Renderer& renderer, const std::filesystem::path& path);

// Reads a PNG (or any format SDL_image knows) into memory; empty on failure.
PixelImage LoadImageFile(const std::filesystem::path& path);

}  // namespace engine
