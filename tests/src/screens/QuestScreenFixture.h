#pragma once

#include "src/screens/CountersFixture.h"

#include "foundation/LocalisableText.h"
#include "run/CurrentQuest.h"
#include "run/CurrentRunStats.h"
#include "screens/QuestCounterGUIController.h"
#include "screens/QuestGUIController.h"
#include "ui/UISpriteAnimationControlled.h"

#include "engine/content/ContentStore.h"
#include "engine/core/World.h"
#include "engine/test/ScriptedInput.h"
#include "engine/widgets/WidgetAtlas.h"
#include "engine/widgets/WidgetSprite.h"

#include <memory>
#include <string>

namespace squelbo::test {

// The run's quest, passed when a test says so, and otherwise as the hill's list judges it.
class SettableQuest final : public CurrentQuest {
public:
    bool QuestComplete() const override { return Passed || CurrentQuest::QuestComplete(); }
    bool Passed = false;
};

// A quest the run has but cannot pass: none is chosen, so every query gives its no-quest answer.
class HopelessQuest final : public CurrentQuest {
public:
    bool HasQuest() const override { return true; }
};

// Hill 1's shipped quests (0 squash 5 "Creature1A", 1 fly 60 m, 2 three "Creature1A" in a row,
// ..., 7 fly 150 m at the boss) with the run's statistics, an icon sheet of the test's own and the
// counter and card made in code.
class QuestScreenFixture : public CountersFixture {
protected:
    static constexpr const char* IconPath = "GUI/QuestIcons/QuestIconHill1";

    QuestScreenFixture() { script = engine::test::ScriptedInput::Attach(harness.GetEngine()); }

    template <class Q = SettableQuest>
    Q& AddQuest() {
        Q* made = nullptr;
        harness.Build("Quest", [this, &made](engine::Object& root) {
            stats = root.AddComponent<CurrentRunStats>().Get();
            made = root.AddComponent<Q>().Get();
        });
        return *made;
    }

    void BeginRun(int questIndex) {
        Hill().CurrentQuestIndex = questIndex;
        run->SetState(InGameController::State::ResettingForRun);
        run->SetState(InGameController::State::WaitingToRoll);
    }

    void Squash(const char* name, int times) {
        for (int i = 0; i < times; ++i) {
            stats->ObstacleSquashed(name, 0, false, false);
        }
    }

    // An icon sheet of `frames` frames, or one without the frame-controlled sprite; none for -1.
    static void MakeIconSheet(int frames, bool controlled = true) {
        engine::ContentStore& store = engine::ContentStore::Instance();
        store.RemoveItem(IconPath);
        if (frames < 0) {
            store.Forget(IconPath); // the shipped sheet too
            return;
        }
        store.AddTemplate(IconPath, [frames, controlled](engine::Object& root) {
            std::vector<engine::WidgetAtlasSprite> sprites;
            std::vector<std::string> names;
            for (int frame = 0; frame < frames; ++frame) {
                names.push_back(std::to_string(frame));
                sprites.push_back({"Icon" + names.back(), {}});
            }
            auto* atlas = root.AddComponent<engine::WidgetAtlas>().Get();
            atlas->SetSprites(std::move(sprites));
            auto* sprite = root.AddComponent<engine::WidgetSprite>().Get();
            sprite->Atlas = engine::Ref<engine::WidgetAtlas>(atlas);
            if (controlled) {
                auto* icon = root.AddComponent<UISpriteAnimationControlled>().Get();
                icon->Prefix = "Icon";
                icon->Animation = {names, 30, false};
            }
        });
    }

    // The counter, off, with its clips, label, text and icon parent.
    QuestCounterGUIController& MakeCounter() {
        harness.Build("QuestCounter", [this](engine::Object& root) {
            counter = root.AddComponent<QuestCounterGUIController>().Get();
            auto* clips = root.AddComponent<engine::Animation>().Get();
            clips->PlayAutomatically = false;
            for (const char* clip : {"QuestCounterIn", "QuestCounterOut"}) {
                clips->Clips.push_back(std::make_shared<engine::AnimationClip>(clip, clip, 0.3f, engine::WrapMode::Once));
            }
            engine::World& world = harness.GetWorld();
            counter->CounterComponent = world.CreateInert("Count", &root)->AddComponent<engine::WidgetLabel>();
            engine::Object* text = world.CreateInert("Text", &root);
            text->AddComponent<engine::WidgetLabel>();
            counter->TextComponent = text->AddComponent<LocalisableText>();
            counter->IconParent = world.CreateInert("Icons", &root)->Self();
            root.SetActive(false);
        });
        return *counter;
    }

    engine::Object& Child(engine::Object& parent, const std::string& name) {
        engine::Object* made = harness.GetWorld().CreateInert(name, &parent);
        return *made;
    }

    // The card, inactive, with every part the quest screen switches.
    QuestGUIController& MakeCard() {
        QuestCounterGUIController& madeCounter = MakeCounter();
        harness.Build("QuestCard", [this, &madeCounter](engine::Object& root) {
            QuestGUIController& made = card;
            auto addClips = [](engine::Object& object, std::initializer_list<const char*> names) {
                auto* clips = object.AddComponent<engine::Animation>().Get();
                clips->PlayAutomatically = false;
                for (const char* clip : names) {
                    clips->Clips.push_back(std::make_shared<engine::AnimationClip>(clip, clip, 0.3f, engine::WrapMode::Once));
                }
                return clips;
            };
            auto text = [this](engine::Object& parent, const std::string& name) {
                engine::Object& object = Child(parent, name);
                object.AddComponent<engine::WidgetLabel>();
                return object.AddComponent<LocalisableText>();
            };
            made.WholeScreenAnim = addClips(root, {"QuestCardIn", "QuestCardOut"});
            engine::Object& line = Child(root, "QuestLine");
            made.QuestPanelAnim = addClips(line, {"QuestDone", "QuestNext"});
            made.QuestPanelObject = line.Self();
            made.QuestText = text(line, "QuestText");
            made.IconParent = Child(line, "Icon").Self();
            engine::Object& info = Child(root, "Info");
            made.InfoObject = info.Self();
            made.InfoText = text(info, "InfoText");
            engine::Object& congrats = Child(root, "Congrats");
            made.CongratsBoxObject = congrats.Self();
            made.CongratsText = text(congrats, "CongratsText");
            made.ClayTotalGroup = Child(root, "ClayTotal").Self();
            engine::Object& skip = Child(root, "Skip");
            addClips(skip, {"SkipOut", "SkipIn"});
            made.SkipButtonGroup = skip.Self();
            engine::Object& love = Child(root, "MonsterLove");
            made.MonsterLoveBox = love.Self();
            made.MonsterLoveScoreText = text(love, "Score");
            made.FullBackdrop = Child(root, "FullBackdrop").Self();
            made.CompactBackdrop = Child(root, "CompactBackdrop").Self();
            made.CounterController = engine::Ref<QuestCounterGUIController>(&madeCounter);
            root.SetActive(false);
        });
        return card;
    }

    // The card's root ("QuestCard") or one of its parts by name, shown or not.
    engine::Object& Piece(std::string_view name) const {
        engine::Object* found = card.WholeScreenAnim.Get()->GetObject().FindDescendant(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    static const std::string& TextOf(const engine::Ref<LocalisableText>& text) { return text.Get()->GetLabel()->Text; }

    void Tap() {
        script->Press();
        harness.RunFrames(1);
        script->Release();
        harness.RunFrames(1);
    }

    // Frames with the card's update after each, as the results screen runs it, until it is
    // finished or `frames` have passed.
    void RunCard(int frames) {
        for (int frame = 0; frame < frames && !card.Finished(); ++frame) {
            harness.RunFrames(1);
            card.Update();
        }
    }

    std::shared_ptr<engine::test::ScriptedInput> script;
    CurrentRunStats* stats = nullptr;
    QuestCounterGUIController* counter = nullptr;
    QuestGUIController card;
};

} // namespace squelbo::test
