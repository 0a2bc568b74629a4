#pragma once
// The short behaviours a brain creates for one occasion and that end themselves: a side-step out
// of the line of fire, a walk to a heard noise, a flight from a grenade, a knock-back when hit and
// a grenade toss.

#include "engine/core/sequence.h"
#include "game/bots/custom_ai_behaviour.h"

namespace bots {

/// A quick side-step, left or right at random, when there is room.
class Dodge : public CustomAIBehaviour {
public:
    float myOrigStoppingDist = 0;  ///< the agent's, restored afterwards
    float origAcceleration = 0;    ///< the agent's, restored afterwards
    bool dodgeRight = false;

    void Initiate() override;
    void AICycle() override;
    void OnEndBehaviour() override;

private:
    /// Draws the side and sets the destination; false when something blocks the way.
    bool FindDodgeTarget();
    engine::Sequence DodgeSequence();
};

/// Walks to the last noise the brain heard until the bot engages or is nearly there.
class InvestigateSound : public CustomAIBehaviour {
public:
    float radiusToCallOffSearch = 0;

    void Initiate() override;
    void AICycle() override;
    void OnEndBehaviour() override;
};

/// Runs out of a grenade's reach; gives up after a few seconds or once the grenade is gone.
class RunAwayFromGrenade : public CustomAIBehaviour {
public:
    float timeToGiveUp = 3;  ///< seconds of frame time

    /// Plans the flight and starts it: a reachable mesh point as far from the grenade as its reach,
    /// tried from straight away round to the sides; failing that, the farthest one found.
    void Initiate() override;
    void AICycle() override;

private:
    engine::Vector3 FlightPoint(engine::Vector3 grenade, float reach) const;
};

/// Knocked back by a hit: holds the bot still for a moment when there is room behind it.
class Stagger : public CustomAIBehaviour {
public:
    void Initiate() override;
    void OnEndBehaviour() override;

private:
    engine::Sequence StaggerSequence();
};

/// Stands still and presses the bot's own throw-grenade input.
class ThrowGrenade : public CustomAIBehaviour {
public:
    void Initiate() override;
    void OnEndBehaviour() override;
    /// The busy flag is cleared also when the component goes.
    void OnDestroy() override;

private:
    engine::Sequence TossSequence();
};

}  // namespace bots
