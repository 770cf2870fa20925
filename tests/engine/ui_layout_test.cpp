#include "engine/render/camera.h"
#include "ui_fixture.h"

namespace uitest {

using UiLayout = UiTest;

// Left, bottom, right, top of a node's rectangle in its parent's units.
vec4 Edges(Node* n) {
    Rect r = n->localRect();
    vec3 p = n->localPosition();
    return {p.x + r.xMin(), p.y + r.yMin(), p.x + r.xMax(), p.y + r.yMax()};
}

TEST_F(UiLayout, AnchorsStretchAndPivotPlaces) {
    Node* parent = Node::Create("Parent", canvasNode);
    parent->SetSizeOffset({200, 100});
    struct Case {
        vec2 anchorMin, anchorMax, pivot, sizeOffset, position;
        vec4 edges;
    } cases[] = {
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {-90, -40, 90, 40}},       // stretched, inset 10
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 5}, {-100, -45, 100, -15}},          // bottom strip
        {{1, 1}, {1, 1}, {1, 1}, {40, 20}, {-5, -5}, {55, 25, 95, 45}},               // top right corner
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {0, 0}, {0, 0, 40, 20}},       // pivot at lower left
        {{0.25f, 0}, {0.75f, 1}, {0.5f, 0.5f}, {0, 0}, {10, 0}, {-40, -50, 60, 50}},  // half the width
    };
    for (auto& c : cases) {
        Node* n = Node::Create("Child", parent);
        n->SetAnchors(c.anchorMin, c.anchorMax);
        n->SetPivot(c.pivot);
        n->SetSizeOffset(c.sizeOffset);
        n->SetAnchorOffset(c.position);
        vec4 e = Edges(n);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(e[i], c.edges[i], 1e-4f) << "case edges " << c.edges[0];
    }
}

TEST_F(UiLayout, RootCanvasFollowsTheViewAndTheCamera) {
    Node* eye = Node::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->Add<Camera>();
    struct Case {
        vec2 window, camera, size;
    } cases[] = {{{768, 1024}, {0, 0}, {768, 1024}},
                 {{1080, 1920}, {2, 1}, {768, 1365.33f}},
                 {{768, 2000}, {0, 0}, {768, 1366}},
                 {{2048, 1536}, {-3, 0}, {768, 1024}}};
    for (auto& c : cases) {
        eng::Screen::SetSize(static_cast<int>(c.window.x), static_cast<int>(c.window.y));
        eye->SetPosition({c.camera, -10});
        Frame();
        EXPECT_NEAR(canvasNode->rectSize().x, c.size.x, 0.01f);
        EXPECT_NEAR(canvasNode->rectSize().y, c.size.y, 0.01f);
        EXPECT_EQ(vec2(canvasNode->position()), c.camera);
        EXPECT_EQ(canvasNode->worldScale(), vec3(0.01f, 0.01f, 1));
        // The pointer maps as the camera draws.
        vec2 centre = c.window * 0.5f;
        EXPECT_EQ(input.screen().ScreenToWorld(centre), c.camera);
        Camera* camera = eye->Get<Camera>();
        vec2 corner = camera->Fit().ScreenToWorld({0, 0}, c.camera);  // top left
        vec2 ours = input.screen().ScreenToWorld({0, c.window.y});    // the same corner, from the bottom
        EXPECT_NEAR(ours.x, corner.x, 1e-4f);
        EXPECT_NEAR(ours.y, corner.y, 1e-4f);
    }
    eng::Screen::SetSize(768, 1024);
}

TEST_F(UiLayout, HorizontalGroupSharesTheRow) {
    Node* row = Node::Create("Row", canvasNode);
    row->SetSizeOffset({340, 100});
    auto group = row->Add<RowLayout>();
    group->padding = {10, 10, 5, 5};
    group->spacing = 10;
    std::vector<Node*> kids;
    for (int i = 0; i < 3; ++i) kids.push_back(MakeImage("K" + std::to_string(i), {0, 0}, {50, 50}, row)->node());
    LayoutSystem::Rebuild(row);
    // (340 - 20 padding - 20 spacing) / 3 = 100 each, full height less padding.
    for (int i = 0; i < 3; ++i) {
        vec4 e = Edges(kids[i]);
        EXPECT_NEAR(e.x, -160 + 110 * i, 1e-3f);
        EXPECT_NEAR(e.z, -60 + 110 * i, 1e-3f);
        EXPECT_NEAR(e.y, -45, 1e-3f);
        EXPECT_NEAR(e.w, 45, 1e-3f);
    }

    // Without control or expansion, children keep their size and are centred.
    group->sizeWidths = group->sizeHeights = false;
    group->stretchWidths = group->stretchHeights = false;
    group->childPlacement = Alignment::Center;
    auto hidden = kids[2]->Add<LayoutSize>();
    hidden->ignoreLayout = true;
    for (Node* k : kids) k->SetSizeOffset({50, 20});
    LayoutSystem::Rebuild(row);
    EXPECT_NEAR(Edges(kids[0]).x, -55, 1e-3f);  // 110 of content centred in 320
    EXPECT_NEAR(Edges(kids[1]).z, 55, 1e-3f);
    EXPECT_NEAR(Edges(kids[0]).y, -10, 1e-3f);
}

TEST_F(UiLayout, VerticalGroupWithFitterGrowsToItsContent) {
    Node* col = Node::Create("Column", canvasNode);
    col->SetAnchors({0.5f, 1}, {0.5f, 1});
    col->SetPivot({0.5f, 1});
    auto group = col->Add<ColumnLayout>();
    group->padding = {0, 0, 10, 10};
    group->spacing = 5;
    group->stretchHeights = false;
    auto fitter = col->Add<FitToContent>();
    fitter->fitHeight = FitToContent::FitMode::Preferred;
    float heights[] = {40, 60, 80};
    for (float h : heights) {
        Node* k = Node::Create("Item", col);
        k->Add<LayoutSize>()->preferredHeight = h;
    }
    Frame();
    EXPECT_NEAR(col->rectSize().y, 40 + 60 + 80 + 2 * 5 + 20, 1e-3f);
    EXPECT_NEAR(Edges(col->child(2)).y, -col->rectSize().y + 10, 1e-3f);  // pivot at the top
}

// As a shaken tool in a tool bar: the group places a child when its place changes, so what moved
// it meanwhile shows; a change of the layout, or the child's coming back, places it again.
TEST_F(UiLayout, AGroupMovesAChildOnlyWhenItsPlaceChanges) {
    Node* col = Node::Create("Column", canvasNode);
    col->rect().sizeOffset = {100, 300};
    auto group = col->Add<ColumnLayout>();
    group->stretchHeights = false;
    Node* items[2];
    for (Node*& k : items) {
        k = Node::Create("Item", col);
        k->rect().sizeOffset = {50, 50};
    }
    Frame();
    const vec2 home = items[1]->anchorOffset();
    items[1]->SetAnchorOffset(home + vec2(7, 0));  // a shake
    Frame();
    EXPECT_EQ(items[1]->anchorOffset(), home + vec2(7, 0));
    group->spacing = 10;  // the layout changes: back in line, at its new place
    Frame();
    EXPECT_EQ(items[1]->anchorOffset(), home + vec2(0, -10));
    items[1]->SetParent(canvasNode);  // lifted out by a drag, moved, and put back
    items[1]->SetAnchorOffset({300, 300});
    Frame();
    items[1]->SetParent(col);
    Frame();
    EXPECT_EQ(items[1]->anchorOffset(), home + vec2(0, -10));
}

TEST_F(UiLayout, GridFillsRowsThenColumns) {
    Node* grid = Node::Create("Grid", canvasNode);
    grid->SetSizeOffset({210, 400});
    auto g = grid->Add<GridLayout>();
    g->cellSize = {100, 50};
    g->spacing = {10, 10};
    g->fixedColumns = 2;
    for (int i = 0; i < 5; ++i) Node::Create("Cell", grid);
    LayoutSystem::Rebuild(grid);
    vec4 fifth = Edges(grid->child(4));
    EXPECT_NEAR(fifth.x, -105, 1e-3f);
    EXPECT_NEAR(fifth.w, 200 - 2 * 60, 1e-3f);
    EXPECT_NEAR(Edges(grid->child(1)).x, 5, 1e-3f);
    EXPECT_EQ(g->sizes().preferred, vec2(210, 170));
}

}  // namespace uitest
