#pragma once

#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace spanfall {

/// How a surface looks: a colour (alpha below 1 draws it see-through), an optional texture
/// and the texture's scale and offset. Lit by the scene's light unless `unlit`.
class Material {
public:
    Material() = default;
    explicit Material(Color colour, std::shared_ptr<Texture> texture = nullptr)
        : color(colour), mainTexture(std::move(texture)) {}

    Color color = Color::White();
    std::shared_ptr<Texture> mainTexture;
    bool unlit = false;

    /// Texture properties by name; the main texture is "_MainTex". Another name is logged
    /// and ignored (reads give the default).
    void SetTextureScale(const std::string& property, Vector2 scale);
    Vector2 GetTextureScale(const std::string& property) const;
    void SetTextureOffset(const std::string& property, Vector2 offset);
    Vector2 GetTextureOffset(const std::string& property) const;
    Vector2 mainTextureScale() const { return textureScale; }
    Vector2 mainTextureOffset() const { return textureOffset; }

    bool transparent() const { return color.a < 0.999f; }

private:
    bool IsMainTexture(const std::string& property) const;
    Vector2 textureScale{1, 1};
    Vector2 textureOffset{0, 0};
};

} // namespace spanfall
