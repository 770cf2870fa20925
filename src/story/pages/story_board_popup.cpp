/*
 * Opens a popup from a template, hands it two picture paths and a sound, and closes it by a timer.
 * Opening lists both pictures for preloading, OnStart takes the background from the loaded ones or
 * fetches it itself, and OnShow starts the sound and the timer together. Close ends both, whether
 * the timer or someone else calls it.
 */
#include "story/pages/story_board_popup.h"

#include "framework/audio/audio_manager.h"
#include "framework/resources/sprite_loader.h"

namespace story {

void StoryBoardPopup::Describe(eng::Type<StoryBoardPopup>& type) {
    type.Base<framework::BasePopUp>()
        .Field("bg", &StoryBoardPopup::bg)
        .Field("txtInfo", &StoryBoardPopup::txtInfo)
        .Field("bgUrl", &StoryBoardPopup::bgUrl)
        .Field("txtInfoUrl", &StoryBoardPopup::txtInfoUrl)
        .Field("sound", &StoryBoardPopup::sound)
        .Field("soundTime", &StoryBoardPopup::soundTime);
}

StoryBoardPopup* StoryBoardPopup::ShowStoyBoard(const std::string& bgurl, const std::string& txtInfoUrl,
                                                const std::string& sounds, float soundTime) {
    auto* popup = framework::BasePopUp::Show<StoryBoardPopup>("StoryBoardPopup");
    if (!popup) return nullptr;
    // The settings are written after Show has made the popup. Opening, OnStart and OnShow read
    // them, so they must be in place by the time those run.
    popup->bgUrl = bgurl;
    popup->txtInfoUrl = txtInfoUrl;
    popup->sound = sounds;
    popup->soundTime = soundTime;
    return popup;
}

eng::Routine StoryBoardPopup::Opening() {
    // Both records are added before control passes to the base Opening.
    for (const std::string* url : {&bgUrl, &txtInfoUrl}) {
        framework::BasePageManager::Asset record;
        record.path = *url;
        record.type = framework::BasePageManager::AssetType::Texture2D;
        preLoadTextures.push_back(record);
    }
    co_await BasePopUp::Opening();
}

void StoryBoardPopup::OnStart() {
    if (auto texture = loadedTexture2D.Get(bgUrl)) {
        if (bg) bg->texture = texture;
    } else {
        // The load may finish after the picture is gone, so the callback holds a Ref to the
        // picture and tests it rather than reaching through the popup.
        eng::Ref<eng::ui::RawImage> target = bg;
        StartRoutine(framework::SpriteLoader::LoadTexture(framework::SpriteLoader::ResourceType::StreamingAssets, bgUrl,
                                                          [target](std::shared_ptr<eng::Texture> texture) {
                                                              if (target) target->texture = std::move(texture);
                                                          }));
    }
    BasePopUp::OnStart();
}

void StoryBoardPopup::OnShow() {
    BasePopUp::OnShow();
    framework::AudioManager::Instance()->PlayMusic(sound, 1, false, false);
    // The time counts from here, where the sound starts, not from the opening.
    CallLater("Close", soundTime);
}

void StoryBoardPopup::Close() {
    // Dropped first, so that after an early close the timer does not close the popup a second
    // time. The name must match the one given to CallLater.
    CancelCalls("Close");
    BasePopUp::Close();
    // The sound is found by its path, so the field must keep the value it had in OnShow.
    framework::AudioManager::Instance()->StopMusicByPath(sound);
}

}  // namespace story
