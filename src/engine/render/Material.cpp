/*
 * Guards a material's texture scale and offset: a write must name the main texture and be finite,
 * or it is logged and the old value stays.
 */
#include "engine/render/Material.h"

#include "engine/platform/Log.h"

#include <cmath>

namespace spanfall {

// Logs on a mismatch, so each getter and setter reports a wrong name without code of its own.
bool Material::IsMainTexture(const std::string& property) const {
    if (property == "_MainTex")
        return true;
    Log::Warning("Material: no texture property '" + property + "'");
    return false;
}

void Material::SetTextureScale(const std::string& property, Vector2 scale) {
    if (!IsMainTexture(property))
        return;
    // One bad component rejects the whole vector, so x and y always change together.
    if (!std::isfinite(scale.x) || !std::isfinite(scale.y)) {
        Log::Warning("Material: a non-finite texture scale was ignored");
        return;
    }
    textureScale = scale;
}

// A wrong name reads as {1, 1}, which leaves uvs unscaled.
Vector2 Material::GetTextureScale(const std::string& property) const {
    return IsMainTexture(property) ? textureScale : Vector2{1, 1};
}

void Material::SetTextureOffset(const std::string& property, Vector2 offset) {
    if (!IsMainTexture(property))
        return;
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) {
        Log::Warning("Material: a non-finite texture offset was ignored");
        return;
    }
    textureOffset = offset;
}

Vector2 Material::GetTextureOffset(const std::string& property) const {
    return IsMainTexture(property) ? textureOffset : Vector2{0, 0};
}

} // namespace spanfall
