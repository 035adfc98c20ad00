/*
 * Puts Damageable through hits, heals, kills, health setters and invincibility, and checks both
 * the health that results and the exact sequence of notices raised. Notices subscribes to the four
 * events and writes one line for each, with the health at that moment, so a wrong order or a
 * notice sent before the health changed shows up as a different line. It is attached after a
 * target has been spawned and prepared, so that only the calls under test leave lines. Further
 * tests cover a maximum taken from a stat, the injection of Damageable into other components, and
 * a star mode that runs on game time and needs the app to be stepped.
 */
#include "combat/Damageable.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "battle/views/EnemyFeedback.hpp"
#include "combat/DamageEffectController.hpp"
#include "combat/EffectsFx.hpp"
#include "combat/PlayerHealth.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Time.hpp"
#include "engine/di/Resolver.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "framework/stats/Stat.hpp"
#include "tests/combat/CombatSceneFixture.hpp"

namespace {

using combat_test::CombatSceneFixture;
using combat_test::FixedStat;
using combat_test::kStep;
using combat_test::Named;

// Ordered comparisons with NaN are all false, so a clamp alone would let it through into the
// health.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Writes every notice of one Damageable as a line, with the health it saw.
class Notices {
public:
    // The handlers capture `this` and are never taken back. The Damageable must raise nothing once
    // this object is gone, and a copy would record nothing, since the handlers write to the
    // original.
    explicit Notices(Damageable& d) : _d(&d) {
        d.OnHealthUpdate.Add([this] { Note("update " + Num(_d->CurrentHealth())); });
        d.OnDamaged.Add(
            [this](Damageable* self, const DamageType* type, const TeamData* team, float hit) {
                // `hit` is the amount the event carries, while the health is read from the target
                // at the time of the notice. An overkill of 50 on 30 health gives "damaged self
                // Critical Enemies 50 at 0".
                Note("damaged " + Who(self) + " " + Name(type) + " " + Name(team) + " " + Num(hit) +
                     " at " + Num(_d->CurrentHealth()));
            });
        d.OnHealed.Add([this](Damageable* self, float amount) {
            Note("healed " + Who(self) + " " + Num(amount) + " at " + Num(_d->CurrentHealth()));
        });
        d.OnHealthEnd.Add([this](Damageable* self, const TeamData* team, float hit) {
            Note("end " + Who(self) + " " + Name(team) + " " + Num(hit) + " at " +
                 Num(_d->CurrentHealth()));
        });
    }
    std::vector<std::string> lines;
    int Count(const std::string& prefix) const {
        int n = 0;
        // rfind with position 0 can match only at the start of the line, which makes it a prefix
        // test; the comparison adds 1 or 0. A prefix ending in a space, such as "Enemies 20 ",
        // keeps 200 from counting as 20.
        for (const std::string& line : lines) n += line.rfind(prefix, 0) == 0;
        return n;
    }

private:
    void Note(std::string line) { lines.push_back(std::move(line)); }
    std::string Who(Damageable* self) const { return self == _d ? "self" : "other"; }
    template <class T>
    static std::string Name(const T* asset) {
        return asset ? asset->name : "none";
    }
    // A stream prints 40.0f as "40", where std::to_string would give "40.000000". The expected
    // lines rely on the short form.
    static std::string Num(float value) {
        std::ostringstream out;
        out << value;
        return out.str();
    }
    Damageable* _d;
};

class DamageableTest : public CombatSceneFixture {
protected:
    void SetUp() override { LoadBattle(); }

    const TeamData players = Named<TeamData>("Players");
    const TeamData enemies = Named<TeamData>("Enemies");
    const DamageType critical = Named<DamageType>("Critical");
};

TEST_F(DamageableTest, TheGateRefusesOwnTeamDeadAndInvincibleTargetsUnlessForced) {
    enum class Team { Own, Other, None };
    enum class State { Alive, Dead, Invincible };
    struct Row {
        const char* name;
        bool targetHasTeam;
        Team from;
        State state;
        bool forced;
        bool lands;
    };
    // With both teams missing, null equals null, so the hit counts as coming from the target's own
    // team and is refused. A hit without a team on a target that has one is a mismatch and lands.
    // Forcing overrides the team, death and invincibility alike.
    const Row rows[] = {
        {"other team", true, Team::Other, State::Alive, false, true},
        {"other team, forced", true, Team::Other, State::Alive, true, true},
        {"own team", true, Team::Own, State::Alive, false, false},
        {"own team, forced", true, Team::Own, State::Alive, true, true},
        {"both teams missing", false, Team::None, State::Alive, false, false},
        {"both teams missing, forced", false, Team::None, State::Alive, true, true},
        {"hit without a team on a target with one", true, Team::None, State::Alive, false, true},
        {"dead", true, Team::Other, State::Dead, false, false},
        {"dead, forced", true, Team::Other, State::Dead, true, true},
        {"invincible", true, Team::Other, State::Invincible, false, false},
        {"invincible, forced", true, Team::Other, State::Invincible, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Damageable& target = Spawn("Target", 100.0f, row.targetHasTeam ? &players : nullptr);
        if (row.state == State::Dead) target.SetCurrentHealth(0.0f);
        if (row.state == State::Invincible) target.SetInvincible(true, 0.0f, 1.0f);
        // CanBeDamaged looks at the target's state only; the team is judged separately, inside
        // DoDamage.
        EXPECT_EQ(target.CanBeDamaged(), row.state == State::Alive);
        const TeamData* from = row.from == Team::Own     ? target.TeamData()
                               : row.from == Team::Other ? &enemies
                                                         : nullptr;
        // Attached after the state is set up, because SetCurrentHealth raises an update of its own
        // that would spoil the check for no lines.
        Notices notices(target);
        const float before = target.CurrentHealth();

        target.DoDamage(30.0f, &critical, from, nullptr, {}, row.forced);

        if (!row.lands) {
            EXPECT_TRUE(notices.lines.empty());
            EXPECT_EQ(target.CurrentHealth(), before);
        } else if (row.state == State::Dead) {
            // A forced hit on the dead raises the damage and the death notices again.
            EXPECT_EQ(notices.lines,
                      (std::vector<std::string>{"update 0", "damaged self Critical Enemies 30 at 0",
                                                "update 0", "end self Enemies 30 at 0"}));
        } else {
            EXPECT_EQ(target.CurrentHealth(), 70.0f);
            EXPECT_EQ(notices.Count("damaged self Critical"), 1);
            EXPECT_EQ(notices.Count("end"), 0);
        }
    }
}

TEST_F(DamageableTest, ALethalHitLeavesZeroAndRaisesItsNoticesInOrder) {
    Damageable& target = Spawn("Target", 100.0f, &players);
    // Starting at 30 makes the hit of 50 an overkill: health stops at 0 instead of -20, yet both
    // notices still report the full 50.
    target.SetCurrentHealth(30.0f);
    Notices notices(target);

    target.DoDamage(50.0f, &critical, &enemies, nullptr, {1.0f, 2.0f, 3.0f}, false);

    EXPECT_EQ(target.CurrentHealth(), 0.0f);
    EXPECT_EQ(target.NormalizedHealth(), 0.0f);
    EXPECT_FALSE(target.CanBeDamaged());
    // OnHealthUpdate comes both before and after OnDamaged, and OnHealthEnd comes last. Health is
    // already 0 at the first line, so a handler of any of these events sees the final value.
    EXPECT_EQ(notices.lines,
              (std::vector<std::string>{"update 0", "damaged self Critical Enemies 50 at 0",
                                        "update 0", "end self Enemies 50 at 0"}));
}

TEST_F(DamageableTest, TheTargetsElementalMultiplierScalesTheLossButNotTheNotice) {
    const DamageElement fire = Named<DamageElement>("Fire"), ice = Named<DamageElement>("Ice"),
                        poison = Named<DamageElement>("Poison"),
                        wind = Named<DamageElement>("Wind");
    // The controllers are given pointers to these stats, so they are declared outside the loop
    // that spawns the targets.
    FixedStat half{0.5f, "Half"};
    FixedStat zero{0.0f, "Zero"};
    FixedStat negative{-1.0f, "Negative"};
    FixedStat twice{2.0f, "Twice"};
    struct Row {
        const DamageElement* element;
        bool withController;
        float health;  // after a hit of 20 on 100
        int damagedNotices;
    };
    // The hit of 20 is multiplied before it is taken off: 20 x 0.5 = 10 leaves 90, and 20 x 2 = 40
    // leaves 60. A multiplier of zero or less stops the hit entirely, so a negative one does not
    // heal.
    const Row rows[] = {
        {&fire, true, 90.0f, 1},     // resistance 0.5
        {&ice, true, 100.0f, 0},     // 0: immune, nothing raised
        {&poison, true, 100.0f, 0},  // negative: immune as well
        {&wind, true, 60.0f, 1},     // 2
        {nullptr, true, 80.0f, 1},   // no element: 1
        {&fire, false, 80.0f, 1},    // no controller: 1
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.element ? row.element->name : "none") +
                     (row.withController ? " with controller" : " without"));
        Damageable& target = Spawn("Target", 100.0f, &players);
        if (row.withController) {
            auto& controller = target.sceneObject().AddComponent<DamageEffectController>();
            controller.ElementalDamageStat = {
                {&fire, &half}, {&ice, &zero}, {&poison, &negative}, {&wind, &twice}};
        }
        // The controller was added after the Damageable already existed, so this confirms that the
        // reference finds it even then.
        ASSERT_EQ(target.damageEffectController.Get() != nullptr, row.withController);
        Notices notices(target);

        target.DoDamage(20.0f, nullptr, &enemies, row.element, {}, false);

        EXPECT_EQ(target.CurrentHealth(), row.health);
        // The notice carries the unscaled 20 in each row that lands, whatever was really lost.
        EXPECT_EQ(notices.Count("damaged self none Enemies 20 "), row.damagedNotices);
        // A hit that lands but does not kill gives three lines: update, damaged, update.
        EXPECT_EQ(notices.lines.size(), row.damagedNotices == 0 ? 0u : 3u);
    }
}

TEST_F(DamageableTest, HealsNegativeHitsAndForceKillsFollowTheirOrders) {
    Damageable& target = Spawn("Target", 100.0f, &players);
    Notices notices(target);

    target.DoDamage(60.0f, nullptr, &enemies, nullptr, {}, false);
    target.DoDamage(-25.0f, nullptr, &enemies, nullptr, {}, false);   // raises health
    target.DoDamage(-500.0f, nullptr, &enemies, nullptr, {}, false);  // at most the maximum
    // A negative heal is not refused: it takes health away, here 100 to 70, and is still reported
    // through OnHealed.
    target.DoHeal(-30.0f);
    // ForceKill raises no damage notice. It gives one update and then the end notice, which names
    // the target's own team and a hit of 0.
    target.ForceKill();
    target.ForceKill();    // dead already: the notice comes again
    target.DoHeal(15.0f);  // no revive notice, and hittable again
    EXPECT_TRUE(target.CanBeDamaged());

    // Health runs 100, 40, 65, 100, 70, 0, 0, 15. Hits and heals each sit between two updates,
    // while a forced kill has only the one before its end notice.
    EXPECT_EQ(
        notices.lines,
        (std::vector<std::string>{
            "update 40", "damaged self none Enemies 60 at 40", "update 40", "update 65",
            "damaged self none Enemies -25 at 65", "update 65", "update 100",
            "damaged self none Enemies -500 at 100", "update 100", "update 70",
            "healed self -30 at 70", "update 70", "update 0", "end self Players 0 at 0", "update 0",
            "end self Players 0 at 0", "update 15", "healed self 15 at 15", "update 15"}));
}

TEST_F(DamageableTest, TheMaximumAndCurrentHealthSettersKeepTheirOwnRules) {
    FixedStat hp{40.0f, "Hp"};
    // The maximum comes from the stat at creation, scaled when asked.
    engine::SceneObject& object = app->scenes().activeScene()->CreateObject("Scaled");
    // The object stays inactive while the fields are filled in, so the component reads its stat
    // settings only on activation. The stat's 40 times the factor 1.5 then gives 60.
    object.SetActive(false);
    Damageable& scaled = object.AddComponent<Damageable>();
    scaled.useStat = true;
    scaled.startingHealthStat = &hp;
    scaled.modifyStat = true;
    scaled.modifyFactor = 1.5f;
    object.SetActive(true);
    EXPECT_EQ(scaled.StartingHealth(), 60.0f);
    EXPECT_EQ(scaled.CurrentHealth(), 60.0f);

    Notices notices(scaled);
    scaled.SetStartingHealth(20.0f);  // the current health is not clamped
    EXPECT_EQ(scaled.CurrentHealth(), 60.0f);
    // Because lowering the maximum leaves the current health alone, the ratio is 60 / 20 = 3.
    // Users of NormalizedHealth cannot count on it staying at or below 1.
    EXPECT_EQ(scaled.NormalizedHealth(), 3.0f);
    scaled.SetCurrentHealth(35.0f);  // clamped into [0, maximum]
    EXPECT_EQ(scaled.CurrentHealth(), 20.0f);
    scaled.SetCurrentHealth(-4.0f);
    EXPECT_EQ(scaled.CurrentHealth(), 0.0f);
    // Unlike SetStartingHealth, this sets the maximum and the current health together. The maximum
    // keeps the -5 as given, while the current health is held at 0.
    scaled.SetStartHealth(-5.0f);
    EXPECT_EQ(scaled.StartingHealth(), -5.0f);
    EXPECT_EQ(scaled.CurrentHealth(), 0.0f);
    scaled.SetStartHealth(80.0f);
    EXPECT_EQ(scaled.CurrentHealth(), 80.0f);
    // Each of the five setter calls raises exactly one update, even where the health did not
    // change.
    EXPECT_EQ(notices.lines, (std::vector<std::string>{"update 60", "update 20", "update 0",
                                                       "update 0", "update 80"}));
}

TEST_F(DamageableTest, NoHealthEverBecomesInfiniteOrNotANumber) {
    Damageable& target = Spawn("Target", 100.0f, &players);
    // Half of the maximum leaves room both ways, so a bad amount that slipped through as a kill or
    // as a full heal would show.
    target.SetCurrentHealth(50.0f);
    Notices notices(target);
    log.Clear();

    target.DoDamage(kNaN, nullptr, &enemies, nullptr, {}, false);
    // Forcing skips the gate but not the check for a finite amount.
    target.DoDamage(kInf, nullptr, &enemies, nullptr, {}, true);
    target.DoDamage(-kInf, nullptr, &enemies, nullptr, {}, false);
    target.DoHeal(kNaN);
    target.DoHeal(kInf);
    target.SetCurrentHealth(kNaN);
    target.SetStartingHealth(kInf);
    target.SetStartHealth(kNaN);

    EXPECT_TRUE(notices.lines.empty());
    EXPECT_EQ(target.CurrentHealth(), 50.0f);
    EXPECT_EQ(target.StartingHealth(), 100.0f);
    // One warning for each of the eight calls above; the log was cleared just before them so that
    // nothing else is counted.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 8);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Damageable on 'Target' refused a hit"));

    // Huge but finite amounts clamp like any other.
    target.DoDamage(std::numeric_limits<float>::max(), nullptr, &enemies, nullptr, {}, false);
    // 50 minus the largest float is still finite, so the hit is accepted and the result clamped to
    // 0. The heal after it clamps to the maximum of 100 in the same way.
    EXPECT_EQ(target.CurrentHealth(), 0.0f);
    target.DoHeal(std::numeric_limits<float>::max());
    EXPECT_EQ(target.CurrentHealth(), 100.0f);

    // A stat that gives no finite maximum leaves the editor's.
    FixedStat broken{kInf, "Broken"};
    engine::SceneObject& object = app->scenes().activeScene()->CreateObject("Broken");
    object.SetActive(false);
    Damageable& fromStat = object.AddComponent<Damageable>();
    fromStat.useStat = true;
    fromStat.startingHealthStat = &broken;
    // This is the value that must survive, since the stat's infinity cannot be used as a maximum.
    fromStat.startingHealth = 70.0f;
    object.SetActive(true);
    EXPECT_EQ(fromStat.StartingHealth(), 70.0f);
    EXPECT_EQ(fromStat.CurrentHealth(), 70.0f);

    // So does a missing stat.
    log.Clear();
    Damageable& noStat = Spawn("NoStat", 60.0f, &players, [](Damageable& d) { d.useStat = true; });
    EXPECT_EQ(noStat.CurrentHealth(), 60.0f);
    EXPECT_EQ(Problems(), (std::vector<std::string>{"Damageable on 'NoStat' uses a stat but has "
                                                    "none; it keeps its editor health."}));
}

TEST_F(DamageableTest, NormalizedHealthOfAZeroMaximumIsZero) {
    Damageable& target = Spawn("Target", 0.0f, &players);
    EXPECT_EQ(target.CurrentHealth(), 0.0f);
    // A plain division would be 0 / 0, which is NaN, so a zero maximum needs its own answer.
    EXPECT_EQ(target.NormalizedHealth(), 0.0f);
    target.SetStartHealth(8.0f);
    target.SetCurrentHealth(2.0f);
    EXPECT_EQ(target.NormalizedHealth(), 0.25f);
}

// Asks for a Damageable when injected, as the parts of a unit do.
template <class Base>
class DamageableProbe : public Base {
public:
    void Inject(engine::Resolver& resolver) override {
        // The base class is injected first, so a real component such as EnemyFeedback still
        // receives what it asks for itself.
        Base::Inject(resolver);
        got = resolver.Resolve<Damageable>();
    }
    Damageable* got = nullptr;
};

// Asks for PlayerHealth by its own type, from an object that carries no health.
class BaseProbe : public engine::Component {
public:
    void Inject(engine::Resolver& resolver) override { got = resolver.Resolve<PlayerHealth>(); }
    PlayerHealth* got = nullptr;
};

TEST_F(DamageableTest, TheBattleSceneGivesEachRequesterTheDamageableItBelongsTo) {
    engine::Scene& scene = *app->scenes().activeScene();
    engine::SceneObject& enemy = scene.CreateObject("Enemy");
    Damageable& health = enemy.AddComponent<Damageable>();
    auto& own = enemy.AddComponent<DamageableProbe<engine::Component>>();
    auto& feedback = enemy.CreateChild("Feedback").AddComponent<DamageableProbe<EnemyFeedback>>();
    PlayerHealth& base = scene.CreateObject("Base").AddComponent<PlayerHealth>();
    auto& sibling = base.sceneObject().AddComponent<DamageableProbe<engine::Component>>();
    auto& hud = scene.CreateObject("Hud").AddComponent<BaseProbe>();

    // No step has run, so the probes must have been injected while the objects were being built.
    // The enemy's child finds the health of its parent, a component beside PlayerHealth gets that
    // as its Damageable, and the separate "Hud" object still reaches the base's health.
    EXPECT_EQ(own.got, &health);
    EXPECT_EQ(feedback.got, &health);
    EXPECT_EQ(sibling.got, &base);
    EXPECT_EQ(hud.got, &base);
}

class StarModeTest : public DamageableTest {
protected:
    // A unit body: its health, and the sprite whose rainbow fade the star mode shows.
    Damageable& SpawnUnit(const std::string& name, bool withEffects = true) {
        engine::SceneObject& object = app->scenes().activeScene()->CreateObject(name);
        // Set before the Damageable is added, so 2 is the start scale that star mode multiplies
        // and later restores.
        object.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
        if (withEffects) {
            engine::SceneObject& body = object.CreateChild("Body");
            // Remembers only the body spawned last, and stays as it was when a unit has no
            // effects. Rainbow() may be called only after a unit with effects exists.
            renderer = &body.AddComponent<engine::SpriteRenderer>();
            body.AddComponent<EffectsFx>();
        }
        Damageable& d = object.AddComponent<Damageable>();
        d.teamData = &players;
        app->Step(kStep);  // the effects find their sprite when they start
        return d;
    }
    float Rainbow() const { return renderer->propertyBlock().GetFloat(EffectsFx::RainbowFade); }
    engine::Vector3 ScaleOf(Damageable& d) const { return d.transform().localScale(); }

    engine::SpriteRenderer* renderer = nullptr;
};

TEST_F(StarModeTest, StarModeScalesShowsTheRainbowAndEndsAfterItsGameTime) {
    Damageable& unit = SpawnUnit("Unit");
    unit.SetInvincible(true, 2.0f, 1.5f);
    EXPECT_TRUE(unit.IsStarInvincible);
    EXPECT_FALSE(unit.CanBeDamaged());
    // The start scale of 2 times the factor 1.5.
    EXPECT_EQ(ScaleOf(unit), (engine::Vector3{3.0f, 3.0f, 3.0f}));
    EXPECT_EQ(Rainbow(), 1.0f);

    // A second call only changes the flag: no new scale, no longer star mode.
    unit.SetInvincible(true, 5.0f, 2.0f);
    // Had the factor 2 been applied, the scale would be 4 counted from the start or 6 counted from
    // the current 3.
    EXPECT_EQ(ScaleOf(unit), (engine::Vector3{3.0f, 3.0f, 3.0f}));
    unit.DoDamage(10.0f, nullptr, &enemies, nullptr, {}, false);
    EXPECT_EQ(unit.CurrentHealth(), 100.0f);

    // Game time: a paused game holds the star.
    engine::Time::SetTimeScale(0.0f);
    app->Advance(3.0f);
    EXPECT_TRUE(unit.IsStarInvincible);
    // The time scale is global, so it must go back to 1 before the star's two seconds can run on.
    engine::Time::SetTimeScale(1.0f);

    // Stops one step short of the full duration, so the single step that follows pins the end to
    // the exact frame.
    app->Advance(2.0f - kStep);
    EXPECT_TRUE(unit.IsStarInvincible);
    app->Step(kStep);
    EXPECT_FALSE(unit.IsStarInvincible);
    EXPECT_TRUE(unit.CanBeDamaged());
    EXPECT_EQ(ScaleOf(unit), (engine::Vector3{2.0f, 2.0f, 2.0f}));
    unit.DoDamage(10.0f, nullptr, &enemies, nullptr, {}, false);
    EXPECT_EQ(unit.CurrentHealth(), 90.0f);
}

TEST_F(StarModeTest, WithoutEffectsOrDurationOnlyTheFlagChanges) {
    Damageable& plain = SpawnUnit("Plain", false);
    // Moves the scale away from its start value; otherwise a scale of 2 after the call would prove
    // nothing.
    plain.transform().SetLocalScale({5.0f, 5.0f, 5.0f});
    plain.SetInvincible(true, 2.0f, 1.5f);
    EXPECT_FALSE(plain.IsStarInvincible);
    EXPECT_FALSE(plain.CanBeDamaged());
    // The start scale comes back.
    EXPECT_EQ(ScaleOf(plain), (engine::Vector3{2.0f, 2.0f, 2.0f}));
    // No star is running, so there is no timer to end the invincibility: it lasts until the flag
    // is cleared by hand.
    app->Advance(3.0f);
    EXPECT_FALSE(plain.CanBeDamaged());
    plain.SetInvincible(false, 0.0f, 1.0f);
    EXPECT_TRUE(plain.CanBeDamaged());

    Damageable& unit = SpawnUnit("Unit");
    // This unit has effects but the duration is 0, so the factor and the rainbow are left unused.
    unit.SetInvincible(true, 0.0f, 1.5f);
    EXPECT_FALSE(unit.IsStarInvincible);
    EXPECT_EQ(Rainbow(), 0.0f);
}

TEST_F(StarModeTest, TheStarEndsOnAnInactiveObjectAndNeverTouchesADestroyedOne) {
    Damageable& hidden = SpawnUnit("Hidden");
    Damageable& gone = SpawnUnit("Gone");
    // A Ref tests false once its object is destroyed, where a plain C++ reference could not be
    // asked at all.
    engine::Ref<Damageable> goneRef(gone);
    hidden.SetInvincible(true, 1.0f, 1.5f);
    gone.SetInvincible(true, 1.0f, 1.5f);
    hidden.sceneObject().SetActive(false);
    engine::Destroy(&gone.sceneObject());
    app->Step(kStep);
    EXPECT_FALSE(goneRef);

    // Together with the step above, this runs past the one second both stars were given, including
    // the one whose unit no longer exists.
    app->Advance(1.0f);
    // Inactive is not gone: the star ended and the start scale is back.
    EXPECT_FALSE(hidden.IsStarInvincible);
    EXPECT_TRUE(hidden.CanBeDamaged());
    EXPECT_EQ(ScaleOf(hidden), (engine::Vector3{2.0f, 2.0f, 2.0f}));
    EXPECT_TRUE(log.Lines(engine::LogLevel::Warning).empty());
}

}  // namespace
