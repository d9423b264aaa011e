/*
 * Runs one complete ImGui frame per Draw inside a context of its own. The font atlas is refreshed
 * first, then each visible widget paints itself through an ImGuiPainter into the background draw
 * list, and the result goes to OpenGL when a GPU is there. Without one the frame is still built,
 * so the vertex count stays meaningful. The backend starts on the first Draw with a GPU and can be
 * shut down and started again while the context lives on.
 */
#include "engine/ui/ImGuiLayer.h"

#include "engine/platform/Log.h"
#include "engine/render/GpuContext.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImGuiPainter.h"
#include "engine/ui/Selectable.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>

namespace spanfall {

ImGuiLayer::ImGuiLayer() : fonts(std::make_unique<FontAtlas>()) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // No imgui.ini or log files: the UI keeps no state of its own between runs.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::SetCurrentContext(previous ? previous : context);
}

ImGuiLayer::~ImGuiLayer() {
    // The hook goes first because its lambda captures this object and must not run once
    // destruction is under way.
    if (releaseHook)
        GpuContext::RemoveReleaseHook(releaseHook);
    if (backendReady && GpuContext::Available())
        ShutdownBackend();
    ImGui::SetCurrentContext(context);
    if (backendReady)
        ImGui::GetIO().BackendRendererUserData = nullptr; // its GL objects died with the context
    ImGui::DestroyContext(context);
}

// Frees the backend's GL objects while the context is still current.
void ImGuiLayer::ShutdownBackend() {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context);
    ImGui_ImplOpenGL3_Shutdown();
    // Cleared so that the destructor does not shut the backend down a second time and the next
    // Draw with a GPU starts it again.
    backendReady = false;
    ImGui::SetCurrentContext(previous);
}

bool ImGuiLayer::usingFallbackFont() const {
    return fonts->usingFallback();
}
int ImGuiLayer::atlasBuilds() const {
    return fonts->builds();
}

void ImGuiLayer::Draw(const std::vector<WidgetEntry>& widgets, int pixelWidth, int pixelHeight, bool hasGpu,
                      const UISystem::TextureResolver& textures) {
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {static_cast<float>(std::max(1, pixelWidth)),
                      static_cast<float>(std::max(1, pixelHeight))};
    // ImGui needs a time step above zero, so a frame with a delta of 0 counts as 0.0001 seconds.
    io.DeltaTime = std::max(1e-4f, static_cast<float>(Runtime::Current().clock.unscaledDeltaTime));

    if (hasGpu && !backendReady) {
#if defined(__EMSCRIPTEN__)
        backendReady = ImGui_ImplOpenGL3_Init("#version 300 es");
#else
        backendReady = ImGui_ImplOpenGL3_Init("#version 330 core");
#endif
        if (!backendReady)
            Log::Error("the UI could not start ImGui's OpenGL 3 backend; the UI is not drawn");
        else if (!releaseHook)
            releaseHook = GpuContext::AddReleaseHook([this] {
                // The hook is registered once and outlives a backend shutdown, so it may fire when
                // there is nothing to free.
                if (backendReady)
                    ShutdownBackend();
            });
    }
    // Must come before NewFrame, which locks the atlas against changes.
    bool rebuilt = fonts->Refresh(*io.Fonts);
    if (backendReady && hasGpu) {
        // The GPU still holds the texture of the previous atlas, whose glyph positions no longer
        // match.
        if (rebuilt) {
            ImGui_ImplOpenGL3_DestroyFontsTexture();
            ImGui_ImplOpenGL3_CreateFontsTexture();
        }
        ImGui_ImplOpenGL3_NewFrame();
    }

    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    ImGuiPainter painter(list, *fonts->font(), io.DisplaySize.y, textures);
    for (const WidgetEntry& e : widgets) {
        // The intersection only decides whether to draw. Paint gets the full rectangle and the
        // clip cuts it, so a half-hidden image is cropped, not squeezed.
        Rect visible = Rect::Intersect(e.screen, e.clip);
        if (visible.width <= 0 || visible.height <= 0 || e.alpha <= 0)
            continue;
        Color tint{1, 1, 1, e.alpha};
        // The state tint applies just to the selectable's target graphic; others keep white with
        // their own alpha. A tint alpha of 0.5 under a widget alpha of 0.5 gives 0.25.
        if (auto* selectable = e.object->GetComponent<Selectable>())
            if (selectable->TargetGraphic() == e.graphic) {
                Color t = selectable->CurrentTint();
                tint = {t.r, t.g, t.b, t.a * e.alpha};
            }
        painter.PushClip(e.clip);
        e.graphic->Paint(painter, e.screen, tint, e.pixelsPerUnit);
        painter.PopClip();
    }
    ImGui::Render();
    ImDrawData* data = ImGui::GetDrawData();
    vertices = data ? data->TotalVtxCount : 0;
    if (backendReady && hasGpu && data)
        ImGui_ImplOpenGL3_RenderDrawData(data);
}

} // namespace spanfall
