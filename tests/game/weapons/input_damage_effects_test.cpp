// The damage reductions that outfit items carry: on ordinary hits, for a window after each kill,
// and on the flame and gas hits that come in through the gas entry; head shots are never reduced.

#include <memory>

#include "game/player/player_damage_handler.h"
#include "game/weapons/damage_reduction_effect.h"
#include "input_fixture.h"

namespace input_damage_effects_test {

using namespace inputtest;

namespace {

class DamageEffectTest : public InputTest {
protected:
    DamageEffectTest() {
        victim = MakeAvatar(Kind::Bot, 2);
        Run(0.1f);
    }
    // Makes an effect and binds it to the victim's hub. The value is a percentage, and the time is
    // the length in seconds of the window for effects that have one.
    template <class E>
    std::shared_ptr<E> Wear(float value, float time = 0) {
        auto effect = std::make_shared<E>();
        effect->Initialize(victim.hub, value, time);
        return effect;
    }
    // Gives the amount left once the worn effects have taken their share, before the handler's
    // damage scale turns it into health.
    float Ordinary(float damage) { return victim.hub->damageHandler->OnDamageOccured(damage); }
    /// Health lost by a hit, with damage switched on.
    float Loss(const weapons::DamageParameters& hit, bool gas = false) {
        victim.hub->damageHandler->EnableTakeDamage();
        // Measuring the difference lets a test strike the same victim several times without
        // restoring its health.
        const float before = victim.health->_health;
        if (gas)
            victim.hub->GasDamage(hit);
        else
            victim.hub->Damage(hit);
        return before - victim.health->_health;
    }

    Avatar victim;
};

TEST_F(DamageEffectTest, AReductionTakesItsShareOffOrdinaryHitsButNeverOffHeadShots) {
    Wear<weapons::DamageReductionEffect>(25);
    EXPECT_FLOAT_EQ(Ordinary(100), 75);
    EXPECT_FLOAT_EQ(Loss(Hit(100)), 75 * player::PlayerDamageHandler::kDamageScale);
    EXPECT_FLOAT_EQ(victim.hub->damageHandler->OnHeadShotOccured(100), 100);
}

TEST_F(DamageEffectTest, AFullReductionLeavesTheHitWithoutEffect) {
    Wear<weapons::DamageReductionEffect>(100);
    EXPECT_FLOAT_EQ(Loss(Hit(100)), 0);
    // The full reduction has to be removed first, or it would already bring the hit to zero and
    // the second effect would prove nothing.
    victim.hub->damageHandler->onDamageOccured.Clear();
    // A reduction of 150 turns 100 into -50, which must not be added to the victim's health.
    Wear<weapons::DamageReductionEffect>(150);
    EXPECT_FLOAT_EQ(Loss(Hit(100)), 0) << "a negative amount does nothing either";
}

TEST_F(DamageEffectTest, TheAfterKillWindowRunsFromTheLatestKill) {
    Wear<weapons::DamageReductionEffectAfterKill>(40, 5);
    EXPECT_FLOAT_EQ(Ordinary(100), 100) << "closed until a kill";
    victim.hub->killedEnemy();
    EXPECT_FLOAT_EQ(Ordinary(100), 60);
    Run(2);
    victim.hub->killedEnemy();
    Run(4.5f);
    EXPECT_FLOAT_EQ(Ordinary(100), 60) << "6.5 s after the first kill, 4.5 s after the second";
    // The second kill moved the end of the window from 5 s to 7 s after the first one. This run
    // ends at 7.5 s, so the hit counts in full again.
    Run(1);
    EXPECT_FLOAT_EQ(Ordinary(100), 100);
}

TEST_F(DamageEffectTest, AnEffectWithoutAPlayerOnlyKeepsItsShare) {
    auto effect = std::make_shared<weapons::DamageReductionEffectAfterKill>();
    // With no hub there is nothing to listen to; the effect just stores 30 percent as 0.3 and
    // keeps its time.
    effect->Initialize(nullptr, 30, 5);
    EXPECT_FLOAT_EQ(effect->reductionValue, 0.3f);
    EXPECT_FLOAT_EQ(effect->timeOfEffect, 5);
    EXPECT_TRUE(victim.hub->damageHandler->onDamageOccured.Empty());
}

TEST_F(DamageEffectTest, AFlameHitIsReducedAtTheGasEntryAndThenAsAnOrdinaryHit) {
    Wear<weapons::PulsePistolDamageEffect>(30);
    Wear<weapons::DamageReductionEffect>(20);
    const float flame = 800 * 0.02f;
    weapons::DamageParameters hit = Hit(flame);
    hit.damageType = weapons::DamageParameters::DamageType::particle;
    // The two shares multiply: 16 becomes 11.2 at the gas entry and then 8.96 as an ordinary hit,
    // before the damage scale. Adding 30 and 20 percent would leave 8 instead.
    EXPECT_NEAR(Loss(hit, true), flame * 0.7f * 0.8f * player::PlayerDamageHandler::kDamageScale, 1e-4f);
    // An ordinary hit does not pass the gas entry, so only the 20 percent comes off and 100
    // becomes 80.
    EXPECT_FLOAT_EQ(Loss(Hit(100)), 80 * player::PlayerDamageHandler::kDamageScale)
        << "the gas effect leaves ordinary hits alone";
}

}  // namespace

}  // namespace input_damage_effects_test
