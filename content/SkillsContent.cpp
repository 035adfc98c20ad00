/*
 * Fills the content with the skill cards: BuildSkills makes the star recipe and three qualities,
 * then calls AddCard for each card. A call adds a SkillData with the card's facts and an object
 * template that builds its face, and lists the template in content.skillCards. An Effect from
 * ChangeAll or ChangeBy travels inside the template and puts its component on each card object
 * built. Item types and stats are looked up while the cards are being defined, so the content that
 * adds them has to be built first.
 */
#include "content/SkillsContent.hpp"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/ArenaContent.hpp"
#include "content/ArenaItemWeapons.hpp"
#include "content/GameContent.hpp"
#include "content/ResourcesContent.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "flow/SkillCard.hpp"
#include "flow/SkillCardVisual.hpp"
#include "flow/SkillData.hpp"
#include "flow/SkillQuality.hpp"
#include "flow/SkillSelectRangeStatChange.hpp"
#include "flow/SkillSelectStatChangeForAllItems.hpp"
#include "flow/StarVisual.hpp"
#include "framework/records/BagItemData.hpp"
#include "framework/records/BagItemTypeData.hpp"
#include "framework/stats/Stat.hpp"

namespace {

using engine::SceneObject;
using Effect = std::function<void(SceneObject&, SkillData&)>;

namespace names = content_names;

// The name is also the prefix of two sprite names: "Elite" asks for "Elite Card Panel" and "Elite
// Card Frame". The reference is to the asset held by content, so skills can keep its address after
// BuildSkills returns.
SkillQuality& AddQuality(GameContent& content, const std::string& name) {
    SkillQuality& quality = content.assets.Add<SkillQuality>(name);
    quality.backgroundPanel = content.Sprite(name + " Card Panel");
    quality.itemIconBgFrame = content.Sprite(name + " Card Frame");
    return quality;
}

// The named item types' stat " <what>": the type's own, which the item popup reads at an item's
// level, and each level's copy, which the board units play with. Changed alike, they agree.
std::vector<Stat*> ItemStats(GameContent& content, std::vector<std::string_view> types,
                             const std::string& what) {
    std::vector<Stat*> stats;
    // The suffix carries the space: for "Charge", an item called X is matched to the stat "X
    // Charge", so the spelling must agree exactly.
    const std::string suffix = " " + what;
    for (std::string_view typeName : types) {
        const BagItemTypeData* type = content.assets.Find<BagItemTypeData>(typeName);
        // An unknown type costs only its own stats: the loop goes on and the card still changes
        // those of the other types.
        if (!type) {
            engine::Log::Warning("A skill card finds no item type '" + std::string(typeName) +
                                 "'.");
            continue;
        }
        for (Stat* stat : type->stats)
            if (stat && stat->name == type->name + suffix) stats.push_back(stat);
        // Every merge level's copy: the catalogue lists level 1 only.
        for (const BagItemData* item : content.allItemLevels)
            if (item && item->itemType == type)
                if (Stat* stat = content.assets.Find<Stat>(item->name + suffix))
                    stats.push_back(stat);
    }
    return stats;
}

// A missing stat is logged and comes back as null; the card that asked for it is added all the
// same.
Stat* PlayerStat(GameContent& content, std::string_view name) {
    Stat* stat = content.assets.Find<Stat>(name);
    if (!stat) engine::Log::Warning("A skill card finds no stat '" + std::string(name) + "'.");
    return stat;
}

// Calling this changes no stat: it returns a closure that the card's recipe runs on each object it
// builds. The list is moved into the closure and copied into each component, so one recipe can
// build many cards.
Effect ChangeAll(std::vector<Stat*> stats, float change) {
    return [stats = std::move(stats), change](SceneObject& root, SkillData& skill) {
        auto& effect = root.AddComponent<SkillSelectStatChangeForAllItems>();
        effect.skillData = &skill;
        effect.manuallySelectedStat = stats;
        effect.change = change;
    };
}

// The counterpart of ChangeAll for a single stat. Going by the card texts the numbers read
// differently: 1.0f here is one more shot or target, while 0.25f given to ChangeAll is 25 %.
Effect ChangeBy(Stat* stat, float increase) {
    return [stat, increase](SceneObject& root, SkillData& skill) {
        auto& effect = root.AddComponent<SkillSelectRangeStatChange>();
        effect.skillData = &skill;
        effect.stat = stat;
        effect.increase = increase;
    };
}

// The calls below fill this by position, so a new field belongs at the end with a default, as
// weapon has; anywhere else it would shift the values of the cards.
struct CardDesign {
    std::string_view title;
    const SkillQuality* quality;
    int maxStack;  // 1: picked once
    std::string unlock;
    std::string stack;
    Effect effect;  // none: the base answers the pick
    // A weapon's card: dealt only where that weapon fights (the pool's deck names it).
    const BagItemTypeData* weapon = nullptr;
};

void AddCard(GameContent& content, const CardDesign& design) {
    // The title is the key to the rest: "Quick Drill" names the skill, its sprite "Quick Drill
    // Icon" and the template "Quick Drill Card", so renaming a card renames all three.
    SkillData& skill = content.assets.Add<SkillData>(std::string(design.title));
    skill.title = skill.name;
    skill.objectName = skill.name;
    skill.skillQuality = design.quality;
    skill.icon = content.Sprite(skill.name + " Icon");
    // A limit of 1 gives 1 > 1, which is false, so a card picked once is not stackable; 2 or more
    // is.
    skill.isStackable = design.maxStack > 1;
    skill.maxStackLevel = design.maxStack;
    skill.unlockDescription = design.unlock;
    skill.stackDescription = design.stack;
    skill.bagItemTypeData = design.weapon;

    engine::ObjectTemplate& card = content.assets.Add<engine::ObjectTemplate>(skill.name + " Card");
    SkillData* data = &skill;
    const engine::ObjectTemplate* star = content.starVisual;
    // In the calls below the design is a temporary that ends with the call, so the recipe needs
    // its own copy of the effect. The skill and the star are kept by address and must outlive the
    // template.
    Effect effect = design.effect;
    card.build = [data, star, effect](SceneObject& root) {
        root.AddComponent<engine::RectTransform>().SetSizeDelta({300.0f, 420.0f});
        auto& face = root.AddComponent<SkillCardVisual>();
        face.backgroundPanel = engine::Ref<engine::Image>(root.AddComponent<engine::Image>());
        face.icon =
            engine::Ref<engine::Image>(root.CreateChild("Icon").AddComponent<engine::Image>());
        face.iconBackground =
            engine::Ref<engine::Image>(root.CreateChild("IconFrame").AddComponent<engine::Image>());
        face.titleText = engine::Ref<engine::TextLabel>(
            root.CreateChild("Title").AddComponent<engine::TextLabel>());
        face.descriptionText = engine::Ref<engine::TextLabel>(
            root.CreateChild("Description").AddComponent<engine::TextLabel>());
        face.selectButton = engine::Ref<engine::Button>(root.AddComponent<engine::Button>());
        // The row's template star, built from the same recipe as the stars made from it.
        SceneObject& starObject = root.CreateChild("Stars").CreateChild("Star");
        // Without a star recipe the child stays an empty object and face.starVisual stays unset;
        // the rest of the card is built as usual.
        if (star && star->build) {
            star->build(starObject);
            if (auto* visual = starObject.GetComponent<StarVisual>())
                face.starVisual = engine::Ref<StarVisual>(*visual);
        }
        face.starVisualTemplate = star;
        auto& skillCard = root.AddComponent<SkillCard>();
        skillCard.skillData = data;
        skillCard.skillCardVisual = engine::Ref<SkillCardVisual>(face);
        // Runs last, when the face and the SkillCard are in place. The test is needed because some
        // designs pass {} and calling an empty std::function throws.
        if (effect) effect(root, *data);
    };
    content.skillCards.push_back(&card);
}

}  // namespace

void BuildSkills(GameContent& content) {
    auto& star = content.assets.Add<engine::ObjectTemplate>("Skill Star");
    const engine::Sprite* starSprite = content.Sprite("Skill Star");
    star.build = [starSprite](SceneObject& root) {
        auto& image = root.AddComponent<engine::Image>();
        image.sprite = starSprite;
        root.AddComponent<StarVisual>().activeRenderer = engine::Ref<engine::Image>(image);
    };
    // AddCard reads this pointer when it defines a card, so it has to be set before the first
    // call; setting it later would not reach the recipes already made.
    content.starVisual = &star;

    const SkillQuality& basic = AddQuality(content, "Basic");
    const SkillQuality& advanced = AddQuality(content, "Advanced");
    const SkillQuality& elite = AddQuality(content, "Elite");

    // Three stat lists are drawn from these names: Charge for Quick Drill, and both caps for Great
    // Muster. A new spawner added here joins both cards.
    const std::vector<std::string_view> spawners{names::Barracks, names::Pit, names::Range,
                                                 names::Coil};
    const std::vector<std::string_view> towers{names::ArrowTowerItem, names::BeamTowerItem};

    AddCard(content, {skills_content::HealSkill,
                      &basic,
                      5,
                      "Repair the base by 40 % of its health.",
                      "Repair the base again.",
                      {}});
    AddCard(content, {skills_content::MaxHealthSkill,
                      &advanced,
                      3,
                      "The base's health grows by 20 %.",
                      "The base grows stronger again.",
                      {}});
    // The change is negative because a lower Charge is what the text calls faster. The text is
    // written by hand, so its 15 % and the -0.15f must be edited together; the same goes for the
    // other cards.
    AddCard(content,
            {"Swift Wards", &basic, 5, "Wards charge 15 % faster.", "Wards charge faster still.",
             ChangeAll(ItemStats(content, {names::ShieldGenerator}, "Charge"), -0.15f)});
    // The units content gives this same stat to the mover of each enemy unit as its speed
    // multiplier, so one change reaches them all.
    AddCard(content, {"Frost Aura", &elite, 3, "Enemies move 8 % slower.", "Enemies slow further.",
                      ChangeBy(PlayerStat(content, resources_content::EnemySpeed), -0.08f)});
    AddCard(content, {"Quick Drill", &basic, 5, "Unit spawners charge 10 % faster.",
                      "Spawners charge faster still.",
                      ChangeAll(ItemStats(content, spawners, "Charge"), -0.1f)});
    // Both caps go into one list because a design holds a single effect; one pick then raises the
    // alive cap and the wave cap by the same 0.3.
    std::vector<Stat*> caps = ItemStats(content, spawners, "Alive Cap");
    for (Stat* stat : ItemStats(content, spawners, "Wave Cap")) caps.push_back(stat);
    AddCard(content, {"Great Muster", &advanced, 3, "Spawners field 30 % more units.",
                      "Even more units take the field.", ChangeAll(std::move(caps), 0.3f)});
    AddCard(content,
            {"Rapid Fire", &advanced, 5, "Towers charge 12 % faster.", "Towers fire faster still.",
             ChangeAll(ItemStats(content, towers, "Charge"), -0.12f)});
    AddCard(content,
            {"Golden Touch", &basic, 5, "Mints pay 25 % more silver.", "Mints pay more again.",
             ChangeAll(ItemStats(content, {names::CoinGenerator}, "Coins"), 0.25f)});
    AddCard(content, {"Hard Shell", &basic, 5, "Wards give 25 % more armour.",
                      "Wards give more armour again.",
                      ChangeAll(ItemStats(content, {names::ShieldGenerator}, "Shield"), 0.25f)});
    AddCard(content, {"Brittle Stone", &elite, 2, "Walls wear down 30 % faster.",
                      "Walls crumble faster still.",
                      ChangeAll(ItemStats(content, {names::Blocker}, "Wear"), -0.3f)});

    // The arena's weapons, one card each.
    const auto weapon = [&content](std::string_view name) {
        // A name that is not found gives null, the same value a design has when it names no
        // weapon.
        return content.assets.Find<BagItemTypeData>(name);
    };
    // Wraps the one stat in a list, the form ChangeAll takes. The parameter hides the lambda
    // called weapon above.
    const auto stat = [&content](std::string_view weapon, std::string_view what) {
        return std::vector<Stat*>{arena_content::WeaponStat(content, weapon, what)};
    };
    // The weapon is named twice, once to find the stat and once to tie the card to its weapon; the
    // two must stay the same, or the card would be dealt for one weapon and change another.
    AddCard(content, {"Keen Arrows", &basic, 5, "Bounce Bow arrows hit 20 % harder.",
                      "The arrows hit harder still.",
                      ChangeAll(stat(names::BounceBow, arena_content::Damage), 0.2f),
                      weapon(names::BounceBow)});
    AddCard(content,
            {"Heavy Shells", &advanced, 5, "Mortar shells hit 25 % harder.",
             "The shells hit harder still.",
             ChangeAll(stat(names::Mortar, arena_content::Damage), 0.25f), weapon(names::Mortar)});
    AddCard(content,
            {"Whetted Scythe", &basic, 5, "The Scythe cuts 25 % deeper.",
             "The blade cuts deeper still.",
             ChangeAll(stat(names::Scythe, arena_content::Damage), 0.25f), weapon(names::Scythe)});
    AddCard(
        content,
        {"Longer Volleys", &elite, 3, "The Volley Gun fires one more shot.", "One more shot again.",
         ChangeBy(arena_content::WeaponStat(content, names::Volley, arena_content::Shots), 1.0f),
         weapon(names::Volley)});

    // Cards whose effects stand in the battle scene beside the weapons they change.
    namespace aw = arena_item_weapons;
    // The title is a shared constant, so it is changed where it is declared, and the skill, icon
    // and template names made in AddCard follow it.
    AddCard(content, {aw::SpearCard,
                      &elite,
                      3,
                      "Every third Spear attack is critical.",
                      "The critical attack comes one sooner.",
                      {},
                      weapon(aw::Spear)});
    AddCard(content, {aw::GlacierCard,
                      &advanced,
                      1,
                      "One Glacier attack in four freezes for 3 s; the others do not freeze.",
                      "",
                      {},
                      weapon(aw::Glacier)});
    // From here on the stat is named by a literal, where the cards above use
    // arena_content::Damage; both end up in WeaponStat, so a renamed stat means looking at both.
    AddCard(content, {"Taut Strings", &basic, 5, "Twin Crossbow bolts hit 20 % harder.",
                      "The bolts hit harder still.",
                      ChangeAll(stat(aw::TwinCrossbow, "Damage"), 0.2f), weapon(aw::TwinCrossbow)});
    AddCard(content, {aw::CactusCard,
                      &basic,
                      3,
                      "The Cactus Bomb's poison lasts 0.5 s longer.",
                      "The poison lasts longer still.",
                      {},
                      weapon(aw::CactusBomb)});
    AddCard(content, {aw::WhiskeyCard,
                      &basic,
                      3,
                      "The Whiskey heals over 0.5 s longer.",
                      "The heal lasts longer still.",
                      {},
                      weapon(aw::Whiskey)});
    AddCard(content, {aw::BoomerangCard,
                      &advanced,
                      3,
                      "Every third Boomerang throw comes back; the others fly on.",
                      "The returning throw comes one sooner.",
                      {},
                      weapon(aw::Boomerang)});
    // A second card for the same weapon, with a SkillData and a limit of its own: 2 here beside
    // the 3 of the card above.
    AddCard(content, {aw::BoomerangCard2,
                      &elite,
                      2,
                      "The Boomerang comes back one throw sooner.",
                      "It comes back sooner still.",
                      {},
                      weapon(aw::Boomerang)});
    AddCard(content, {"Charged Coil", &basic, 5, "Storm Coil lightning hits 20 % harder.",
                      "The lightning hits harder still.",
                      ChangeAll(stat(aw::StormCoil, "Damage"), 0.2f), weapon(aw::StormCoil)});
    AddCard(content, {"Focused Lens", &basic, 5, "The Sun Lance burns 20 % hotter.",
                      "The lance burns hotter still.", ChangeAll(stat(aw::Lance, "Damage"), 0.2f),
                      weapon(aw::Lance)});
    // With a limit of 2 and 1.0f for each pick, the card is worth two more enemies at the most.
    AddCard(content, {"Third Eye", &elite, 2, "The Seeker Beam holds one more enemy.",
                      "One more enemy again.",
                      ChangeBy(arena_content::WeaponStat(content, aw::Seeker, "Targets"), 1.0f),
                      weapon(aw::Seeker)});
    AddCard(content, {"Gale Force", &basic, 5, "The Twister grinds 25 % harder.",
                      "The wind grinds harder still.",
                      ChangeAll(stat(aw::Twister, "Damage"), 0.25f), weapon(aw::Twister)});
    // No weapon follows the empty effect, so bagItemTypeData stays null and the card is not tied
    // to a weapon, unlike the others titled from aw.
    AddCard(content, {aw::GlovesCard,
                      &advanced,
                      1,
                      "At every wave start the base gains armour worth 20 % of its health.",
                      "",
                      {}});
}
