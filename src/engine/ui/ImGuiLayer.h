#pragma once

#include "engine/ui/UISystem.h"

#include <memory>
#include <vector>

struct ImGuiContext;

namespace spanfall {

class FontAtlas;

/// The UI's Dear ImGui context: its font atlas, and, once a GPU is there, ImGui's OpenGL 3
/// backend (from Debian's libimgui). Each Draw turns the laid-out widgets into one ImGui
/// frame of draw lists and, with a GPU, draws it.
class ImGuiLayer {
public:
    ImGuiLayer();
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    void Draw(const std::vector<WidgetEntry>& widgets, int pixelWidth, int pixelHeight, bool hasGpu,
              const UISystem::TextureResolver& textures);

    bool usingFallbackFont() const;
    int atlasBuilds() const;
    int lastVertexCount() const { return vertices; }

private:
    void ShutdownBackend();

    ImGuiContext* context = nullptr;
    std::unique_ptr<FontAtlas> fonts;
    bool backendReady = false;
    int releaseHook = 0;
    int vertices = 0;
};

} // namespace spanfall
