#pragma once
// The two faces of the 2D emitter: Particle2DSystem draws its quads in the world among the
// sprites, Particle2DKGUI as a graphic of a canvas (it takes no touches). Both read their
// settings from `configValues`, own one emitter, advance it each frame by the frame time times
// `speedScale`, and play by themselves on their first frame, after a delay, or on Play.
#include <memory>
#include <string>

#include "engine/render/mesh.h"
#include "engine/resources/text_asset.h"
#include "engine/scene/component.h"
#include "engine/scene/type.h"
#include "engine/ui/graphic.h"
#include "framework/particles/particle2d.h"

namespace framework {

// What both faces share: the settings, the set-up of the emitter and its frame.
struct Particle2DSettings {
    float speedScale = 1;
    bool playOnAwake = true;
    float delayPlay = 0;
    bool prewarm = false;
    bool autoRemove = false;  // a non-looping effect removes its node once over
    Particle2D::Space simulationSpace = Particle2D::Space::World;
    std::shared_ptr<eng::TextAsset> effectConfig;  // kept with the template; settings come from configValues
    Particle2DConfig configValues;
    std::unique_ptr<Particle2D> m_Particle2D;

    template <class T>
    static void Fields(eng::Type<T>& type);
    // The configuration's sprite's or texture's picture, else the material's "_MainTex".
    std::shared_ptr<eng::Texture> MainTexture(const eng::Material* material) const;
    // Builds the emitter; false (and no emitter) without a picture to draw.
    bool Build(eng::Node* node, const std::shared_ptr<eng::Material>& material);
    // One frame; false when there is nothing to advance.
    bool Advance(const std::shared_ptr<eng::Material>& material, eng::Color tint, float dt);
    // Whether the effect is done and asked to remove its node.
    bool Finished() const;
    void Drop();
};

class Particle2DSystem : public eng::Component, public Particle2DSettings {
public:
    static void Describe(eng::Type<Particle2DSystem>& type);

    std::shared_ptr<eng::Material> m_Material;  // none: the renderer's, else the engine's default
    eng::Ref<eng::MeshShape> m_MeshFilter;
    eng::Ref<eng::MeshView> m_MeshRenderer;
    eng::Color color = eng::Color::White();
    std::string m_SortingLayerName = "Default";
    int m_SortingOrder = 0;

    Particle2D* Emitter() const { return m_Particle2D.get(); }
    eng::MeshShape* meshFilter();
    eng::MeshView* meshRenderer();
    void SetMaterial(std::shared_ptr<eng::Material> material);
    void SetSortingLayerName(std::string name);
    void SetSortingOrder(int order);
    std::shared_ptr<eng::Texture> mainTexture() const;

    void Play();
    void Stop(bool clear);
    void Init();
    void ResetParticle();
    void UpdateParticles();

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
};

class Particle2DKGUI : public eng::ui::Graphic, public Particle2DSettings {
public:
    static void Describe(eng::Type<Particle2DKGUI>& type);

    bool rectTransAutosize = true;  // not consulted

    Particle2D* Emitter() const { return m_Particle2D.get(); }
    const eng::Texture* mainTexture() const override;

    void Play();
    void Stop(bool clear);
    void Init();
    void ResetParticle();
    void UpdateParticles();
    // The emitter's live quads, or nothing before it has played.
    void PopulateMesh(eng::ui::VertexHelper& mesh) override;

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    std::shared_ptr<eng::Texture> texture_;
};

}  // namespace framework
