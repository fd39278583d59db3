/*
 * Writes one board row into its texts, badge and arrow, and reads the same widgets back for the
 * console, so the report tells what the row holds now and not what was passed in. A reference that
 * is not set is skipped when writing and reads as empty, null or false.
 */
#include "scenes/Leaderboard_Rank.h"

#include "host/GameObject.h"
#include "host/ui/Image.h"
#include "host/ui/RichText.h"
#include "host/ui/Text.h"
#include "online/LeaderboardPlayer.h"

namespace {

void SetText(const host::Ref<host::Text>& text, const std::string& value) {
    if (host::Text* t = text.Get())
        t->text = value;
}

std::string Shown(const host::Ref<host::Text>& text) {
    const host::Text* t = text.Get();
    return t ? host::RichText::PlainText(t->text) : std::string();
}

void SetShown(const host::Ref<host::GameObject>& object, bool shown) {
    if (host::GameObject* o = object.Get(); o && o->ActiveSelf() != shown)
        o->SetActive(shown);
}

}  // namespace

void Leaderboard_Rank::Show(int index, const zel::LeaderboardPlayer& row, const std::string* badge,
                            bool isPlayer) {
    // Index 0 reads "1.", index 9 reads "10.".
    SetText(text_Rank, std::to_string(index + 1) + ".");
    SetText(text_Name, host::RichText::Escape(row.playerName.value_or("")));
    SetText(text_Score, std::to_string(row.playerScore));
    SetShown(object_Rank, badge != nullptr);
    if (host::Image* image = img_RankColor.Get(); image && badge)
        image->sprite = *badge;
    SetShown(object_Arrow, isPlayer);
}

nlohmann::json Leaderboard_Rank::Describe() const {
    const host::GameObject* badge = object_Rank.Get();
    const host::Image* image = img_RankColor.Get();
    const host::GameObject* arrow = object_Arrow.Get();
    // Show() leaves the old sprite in place when it hides the holder, so a reused row may still
    // carry an earlier badge. The sprite counts only while the holder is active.
    const bool badgeShown = badge && badge->ActiveSelf() && image;
    return {{"rank", Shown(text_Rank)},
            {"name", Shown(text_Name)},
            {"score", Shown(text_Score)},
            {"badge", badgeShown ? nlohmann::json(image->sprite) : nlohmann::json(nullptr)},
            {"arrow", arrow && arrow->ActiveSelf()}};
}
