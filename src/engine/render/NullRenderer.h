#pragma once

#include "engine/render/RenderSystem.h"

namespace spanfall {

/// The renderer of headless runs: collects the frame exactly as the OpenGL one does (so
/// tests and benchmarks see the same bookkeeping) and draws nothing. A capture writes the
/// frame's size filled with its clear colour (the sky's horizon or the camera's background).
class NullRenderer : public RenderSystem {
public:
    bool Capture(const std::string& path) override;
    bool hasGpu() const override { return false; }

protected:
    void Submit(const RenderFrame&) override {}
};

} // namespace spanfall
