/*
 * Puts a Particle2D on a node, drawn either by a mesh renderer in the world or as a graphic in a
 * canvas. Both components share the settings code: on the first frame Build makes and configures
 * the emitter, and on later frames Advance hands it the current look and steps it. Nothing is
 * stepped until the emitter has been played, at once or after delayPlay. The world component gives
 * the emitter's mesh to its renderer, while the canvas one copies the quads out in PopulateMesh.
 */
#include "framework/particles/particle2d_components.h"

#include <cmath>
#include <limits>

#include "engine/scene/world.h"

namespace framework {

namespace {
// Asks Particle2D::Play for the configured duration. It can be told only with isnan, as NaN equals
// nothing, itself included.
constexpr float kFromConfig = std::numeric_limits<float>::quiet_NaN();
}

template <class T>
void Particle2DSettings::Fields(eng::Type<T>& type) {
    // The members are named through T so that they register on the component itself. The "Play"
    // handler is the name the delayed start passes to CallLater.
    type.Field("speedScale", &T::speedScale)
        .Field("playOnAwake", &T::playOnAwake)
        .Field("delayPlay", &T::delayPlay)
        .Field("prewarm", &T::prewarm)
        .Field("autoRemove", &T::autoRemove)
        .Field("simulationSpace", &T::simulationSpace)
        .Field("effectConfig", &T::effectConfig)
        .Field("configValues", &T::configValues)
        .Handler("Play", &T::Play);
}

// The sprite's own sheet wins, then the configured texture, then the material's; null when none of
// them has one.
std::shared_ptr<eng::Texture> Particle2DSettings::MainTexture(const eng::Material* material) const {
    if (configValues.sprite && configValues.sprite->texture) return configValues.sprite->texture;
    if (configValues.texture) return configValues.texture;
    return material ? material->GetTexture("_MainTex") : nullptr;
}

// Returns false without touching the emitter when there is no picture. An existing Particle2D is
// reused, so its OnComplete and its played state outlive a rebuild.
bool Particle2DSettings::Build(eng::Node* node, const std::shared_ptr<eng::Material>& material) {
    if (!MainTexture(material.get())) return false;
    // A sprite's corners are measured in its own sheet.
    if (configValues.sprite && !configValues.texture) configValues.texture = configValues.sprite->texture;
    if (!m_Particle2D) m_Particle2D = std::make_unique<Particle2D>();
    m_Particle2D->simulationSpace = simulationSpace;
    m_Particle2D->material = material;
    // Has to come before the config: prewarming needs the node, and the quads need a mesh to go
    // to.
    m_Particle2D->Init(node, playOnAwake && delayPlay <= 0);
    m_Particle2D->SetParticle2DConfigVO(configValues, prewarm);
    return true;
}

// Space, material, tint and picture are handed over at each step, so changing them acts on the
// running emitter; other settings wait for the next Build. A speedScale of 0.5 turns a frame of
// 0.02 seconds into a step of 0.01.
bool Particle2DSettings::Advance(const std::shared_ptr<eng::Material>& material, eng::Color tint, float dt) {
    std::shared_ptr<eng::Texture> picture = MainTexture(material.get());
    if (!picture || !m_Particle2D || !m_Particle2D->mesh()) return false;
    m_Particle2D->simulationSpace = simulationSpace;
    m_Particle2D->material = material;
    m_Particle2D->color = tint;
    if (auto* config = m_Particle2D->config()) config->texture = picture;
    m_Particle2D->AdvanceTime(dt * speedScale);
    return true;
}

bool Particle2DSettings::Finished() const {
    return autoRemove && m_Particle2D && m_Particle2D->config() && !m_Particle2D->config()->isLooop &&
           m_Particle2D->isOver();
}

// Resets the settings as well as the emitter, which lets go of the sprite and textures they share.
void Particle2DSettings::Drop() {
    if (m_Particle2D) m_Particle2D->Destroy();
    m_Particle2D.reset();
    effectConfig.reset();
    configValues = Particle2DConfig();
}

void Particle2DSystem::Describe(eng::Type<Particle2DSystem>& type) {
    Fields(type);
    type.Field("material", &Particle2DSystem::m_Material)
        .Field("color", &Particle2DSystem::color)
        .Field("sortingLayerName", &Particle2DSystem::m_SortingLayerName)
        .Field("sortingOrder", &Particle2DSystem::m_SortingOrder);
}

// Uses the node's own component if it has one and adds one otherwise, then keeps it for later
// calls.
eng::MeshShape* Particle2DSystem::meshFilter() {
    if (!m_MeshFilter) m_MeshFilter = Get<eng::MeshShape>() ? Get<eng::MeshShape>() : node()->Add<eng::MeshShape>();
    return m_MeshFilter.get();
}

eng::MeshView* Particle2DSystem::meshRenderer() {
    if (!m_MeshRenderer) m_MeshRenderer = Get<eng::MeshView>() ? Get<eng::MeshView>() : node()->Add<eng::MeshView>();
    return m_MeshRenderer.get();
}

void Particle2DSystem::SetMaterial(std::shared_ptr<eng::Material> material) {
    m_Material = std::move(material);
    meshRenderer()->material = m_Material;
}

void Particle2DSystem::SetSortingLayerName(std::string name) {
    m_SortingLayerName = std::move(name);
    meshRenderer()->drawLayer = m_SortingLayerName;
}

void Particle2DSystem::SetSortingOrder(int order) {
    m_SortingOrder = order;
    meshRenderer()->drawOrder = order;
}

std::shared_ptr<eng::Texture> Particle2DSystem::mainTexture() const { return MainTexture(m_Material.get()); }

void Particle2DSystem::Init() {
    // A material already on the renderer serves when none was set here.
    if (!m_Material) m_Material = meshRenderer()->material;
    if (!Build(node(), m_Material)) return;
    meshRenderer()->material = m_Material;
    meshRenderer()->drawLayer = m_SortingLayerName;
    meshRenderer()->drawOrder = m_SortingOrder;
    // Needed after each Build, since the emitter then has a new mesh.
    meshFilter()->mesh = m_Particle2D->mesh();
    // Set on the renderer's properties and not on the material, so others using the same material
    // keep their texture.
    meshRenderer()->properties.SetTexture("_MainTex", mainTexture());
}

void Particle2DSystem::OnFirstFrame() {
    // Done before Init so that prewarmed particles know the picture's width; born without a
    // texture they would keep scale 1 whatever their configured size.
    if (!configValues.texture && m_Material && m_Material->GetTexture("_MainTex"))
        configValues.texture = m_Material->GetTexture("_MainTex");
    Init();
    if (playOnAwake && delayPlay > 0) CallLater("Play", delayPlay);
}

void Particle2DSystem::Play() {
    if (m_Particle2D) m_Particle2D->Play(kFromConfig);
}

void Particle2DSystem::Stop(bool clear) {
    if (!m_Particle2D) return;
    m_Particle2D->Stop(clear);
}

// Empties the emitter and builds it again from configValues. One that was playing goes on at once,
// since the played state survives; one that was not still waits for Play.
void Particle2DSystem::ResetParticle() {
    if (m_Particle2D) {
        m_Particle2D->emissionTime = 0;
        m_Particle2D->Clear();
    }
    Init();
}

void Particle2DSystem::UpdateParticles() {
    if (!Advance(m_Material, color, world().time().frameStep())) return;
    // Drawn exactly while something lives.
    meshRenderer()->SetEnabled(!m_Particle2D->isOver());
    meshRenderer()->properties.SetTexture("_MainTex", mainTexture());
}

void Particle2DSystem::OnFrame() {
    // Until it is played, the emitter is neither stepped nor handed on, so prewarmed particles do
    // not age during the delay.
    if (!m_Particle2D || !m_Particle2D->isPlaying()) return;
    UpdateParticles();
    // Removes the whole node, with whatever else it carries, and not just this component.
    if (Finished()) eng::Destroy(node());
}

void Particle2DSystem::OnEnabled() {
    // Tests the kept pointer instead of calling meshRenderer(), which would add a renderer to a
    // node that has none.
    if (m_MeshRenderer) m_MeshRenderer->SetEnabled(true);
}

void Particle2DSystem::OnDisabled() {
    if (m_MeshRenderer) m_MeshRenderer->SetEnabled(false);
}

void Particle2DSystem::OnDestroyed() {
    Drop();
    m_Material.reset();
}

void Particle2DKGUI::Describe(eng::Type<Particle2DKGUI>& type) {
    type.Base<eng::ui::Graphic>();
    Fields(type);
    type.Field("rectTransAutosize", &Particle2DKGUI::rectTransAutosize);
}

const eng::Texture* Particle2DKGUI::mainTexture() const {
    // Kept, since the graphic hands out a plain pointer for the frame.
    const_cast<Particle2DKGUI*>(this)->texture_ = MainTexture(material.get());
    return texture_.get();
}

void Particle2DKGUI::Init() { Build(node(), material); }

void Particle2DKGUI::OnFirstFrame() {
    // The effect is decoration, so it must not catch touches meant for controls.
    takesTouches = false;
    if (!configValues.texture && material && material->GetTexture("_MainTex"))
        configValues.texture = material->GetTexture("_MainTex");
    Init();
    if (playOnAwake && delayPlay > 0) CallLater("Play", delayPlay);
}

void Particle2DKGUI::Play() {
    if (m_Particle2D) m_Particle2D->Play(kFromConfig);
}

void Particle2DKGUI::Stop(bool clear) {
    if (m_Particle2D) m_Particle2D->Stop(clear);
}

// Works as in the world component, but there is no renderer to set up: PopulateMesh asks the
// emitter for its mesh each time.
void Particle2DKGUI::ResetParticle() {
    if (m_Particle2D) {
        m_Particle2D->emissionTime = 0;
        m_Particle2D->Clear();
    }
    Init();
}

void Particle2DKGUI::UpdateParticles() { Advance(material, drawColor(), world().time().frameStep()); }

// Copies live quads only: three particles make 12 vertices and 18 indices. Before the first Play
// nothing is added, even if prewarming has filled the mesh.
void Particle2DKGUI::PopulateMesh(eng::ui::VertexHelper& out) {
    if (!m_Particle2D || !m_Particle2D->isPlaying() || !m_Particle2D->mesh()) return;
    const eng::Mesh& mesh = *m_Particle2D->mesh();
    for (size_t i = 0; i < mesh.vertices.size(); ++i)
        out.AddVert(mesh.vertices[i], i < mesh.colors.size() ? mesh.colors[i] : eng::Color::White(),
                    i < mesh.uvs.size() ? mesh.uvs[i] : eng::vec2(0));
    // The indices are passed on as they stand, without an offset for vertices the helper may
    // already hold.
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3)
        out.AddTriangle(mesh.triangles[i], mesh.triangles[i + 1], mesh.triangles[i + 2]);
}

void Particle2DKGUI::OnFrame() {
    if (!m_Particle2D || !m_Particle2D->isPlaying()) return;
    UpdateParticles();
    // Checked after the step, so the node goes in the same frame in which the last particle is
    // removed.
    if (Finished()) eng::Destroy(node());
}

void Particle2DKGUI::OnDestroyed() {
    Drop();
    material.reset();
}

}  // namespace framework
