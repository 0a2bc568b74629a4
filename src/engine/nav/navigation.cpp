/*
 * Moves agents over the current mesh with a Detour crowd. OnAnimate runs in three stages: PreStep
 * brings the crowd up to date with the agent's settings and starts link crossings, the crowd moves
 * everyone, and PostStep copies the result back and writes the transform. Paths are planned by
 * Plan and put straight into the crowd's corridor. Replacing the mesh discards the crowd, and the
 * agents are placed again in a new one. What lasts between steps is kept in each agent's Runtime,
 * where a `crowdIndex` of -1 means the agent is not in the crowd.
 */
#include "engine/nav/navigation.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>

#include "engine/math/quaternion.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_detour.h"
#include "engine/nav/off_mesh_link.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {
// These two limits bring even an infinite setting down to a finite number before it is used in a
// step.
constexpr float MaxAcceleration = 10000;   ///< metres per second squared
constexpr float MaxAngularSpeed = 100000;  ///< degrees per second
/// Metres of path under which an agent counts as arrived and is set exactly on its end.
constexpr float ArriveDistance = 0.05f;
/// Metres an outside write must move the transform before the agent takes it as a new place.
constexpr float MovedFromOutside = 1e-3f;
/// How far (metres) around a point an agent looks for the mesh to snap onto.
constexpr float SnapDistance = 4;
}  // namespace

// Owns the Detour crowd; the pointer is null while the mesh is empty, and callers test for that.
struct Navigation::Crowd {
    dtCrowd* crowd = nullptr;
    ~Crowd() { dtFreeCrowd(crowd); }
};

Navigation::Navigation() : mesh_(std::make_unique<NavMesh>()), crowd_(std::make_unique<Crowd>()) {}
Navigation::~Navigation() = default;

Navigation& Navigation::Of(Device& device) {
    if (auto* n = device.Find<Navigation>()) return *n;
    return device.Add<Navigation>();
}

namespace {

// Null means that the agent is not in the crowd at present, which is a normal state: there may be
// no mesh, or none near the agent.
dtCrowdAgent* AgentOf(dtCrowd* crowd, const NavMeshAgent::Runtime& rt) {
    if (!crowd || rt.crowdIndex < 0) return nullptr;
    return crowd->getEditableAgent(rt.crowdIndex);
}

// All three must go: the crowd accelerates from the current velocity, so one left behind would
// carry the agent on.
void ZeroVelocity(dtCrowdAgent& ag) {
    dtVset(ag.vel, 0, 0, 0);
    dtVset(ag.nvel, 0, 0, 0);
    dtVset(ag.dvel, 0, 0, 0);
}

// A halted agent stays in the crowd with a top speed of 0, so others still steer round it. The
// separation weight runs from 0.5 at priority 0 through about 2.27 at 50 to 4 at 99.
dtCrowdAgentParams ParamsOf(const NavMeshAgent& a, bool halted) {
    dtCrowdAgentParams p{};
    // The lower limit also keeps the two ranges below, which are multiples of the radius, above
    // zero.
    p.radius = std::max(a.radius, 0.01f);
    p.height = std::max(a.height, 0.01f);
    p.maxAcceleration = std::clamp(a.acceleration, 0.f, MaxAcceleration);
    p.maxSpeed = halted ? 0 : std::max(a.speed, 0.f);
    p.collisionQueryRange = p.radius * 12;
    p.pathOptimizationRange = p.radius * 30;
    // Those that give way more readily push harder to keep clear.
    p.separationWeight = 0.5f + 3.5f * static_cast<float>(std::clamp(a.avoidancePriority, 0, 99)) / 99.f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    // Filter 0 is the one RebuildCrowd fills from the mesh, with the link costs in it.
    p.queryFilterType = 0;
    return p;
}

// Leaves `wantsDestination` alone: after a failed plan the wish stays and is tried again at the
// next placement, while ResetPath and Leave clear it themselves.
void DropPath(NavMeshAgent::Runtime& rt) {
    rt.hasPath = rt.pending = rt.stale = rt.arrived = false;
    rt.status = NavMeshPathStatus::PathInvalid;
    rt.path.ClearCorners();
    rt.remaining = 0;
}

// `prev` is the polygon walked on before the link. It tells Detour from which side the link is
// entered, and so which end is the start.
OffMeshLinkData LinkData(const NavMesh& mesh, dtPolyRef prev, dtPolyRef linkRef) {
    OffMeshLinkData out;
    auto& d = mesh.Internals();
    const dtOffMeshConnection* con = d.mesh->getOffMeshConnectionByRef(linkRef);
    if (!con) return out;
    Vector3 s, e;
    if (dtStatusFailed(d.mesh->getOffMeshConnectionPolyEndPoints(prev, linkRef, nav::Ptr(s), nav::Ptr(e)))) return out;
    out.valid = true;
    out.startPos = s;
    out.endPos = e;
    // `userId` is the index the builder stored for the link. The end points above hold even when
    // the owning component is gone.
    if (con->userId < mesh.Links().size()) {
        out.offMeshLink = mesh.Links()[con->userId].owner;
        if (OffMeshLink* l = out.offMeshLink.Get()) out.endTransform = l->endTransform;
    }
    return out;
}

}  // namespace

void Navigation::SetMesh(std::unique_ptr<NavMesh> mesh) {
    // Read before the old mesh is replaced, because a newly built one starts again at 0 and the
    // version must keep rising.
    std::uint64_t next = mesh_->version_ + 1;
    mesh_ = mesh ? std::move(mesh) : std::make_unique<NavMesh>();
    mesh_->version_ = next;
    Device* d = Device::CurrentOrNull();
    // Remembered so that OnSceneUnloaded can drop the mesh together with the scene it was set for.
    meshScene_ = d ? d->Scenes().ActiveOrNull() : nullptr;
    // Until this has run, the old crowd still points at the destroyed mesh, so nothing may use the
    // crowd in between.
    RebuildCrowd();
}

void Navigation::RebuildCrowd() {
    // Indices belong to the crowd about to be freed, so they are cleared first; Place then adds
    // the agents anew.
    for (auto& r : agents_) {
        if (NavMeshAgent* a = r.Get()) {
            auto& rt = a->State();
            rt.crowdIndex = -1;
            rt.link = {};
        }
    }
    dtFreeCrowd(crowd_->crowd);
    crowd_->crowd = nullptr;
    if (mesh_->Empty()) {
        for (auto& r : agents_)
            if (NavMeshAgent* a = r.Get()) {
                auto& rt = a->State();
                // Without a mesh the destination is kept as pending, and the agent plans once a
                // later mesh takes it in.
                if (rt.wantsDestination) rt.pending = true;
                rt.hasPath = false;
            }
        return;
    }
    crowd_->crowd = dtAllocCrowd();
    float maxRadius = std::max(2.f, mesh_->Settings().agentRadius * 4);
    crowd_->crowd->init(MaxAgents, maxRadius, mesh_->Internals().mesh);
    *crowd_->crowd->getEditableFilter(0) = mesh_->Internals().filter;
    for (auto& r : agents_) {
        if (NavMeshAgent* a = r.Get()) {
            // An agent that had a path only marks it stale here and plans again in its next
            // PreStep. One without a path, such as a pending one, is planned for by Place at once.
            a->State().stale = a->State().hasPath;
            Place(*a, a->GetTransform().Position(), false);
        }
    }
}

// Puts the agent on the mesh near `where`, adding it to the crowd if needed. `plan` forces a new
// path even when the old one is marked stale. False means no mesh near enough, or no room in the
// crowd.
bool Navigation::Place(NavMeshAgent& a, Vector3 where, bool plan) {
    auto& rt = a.State();
    rt.link = {};
    NavMeshHit hit;
    // No mesh point near: the agent stays where it was.
    if (!mesh_->SamplePosition(where, hit, SnapDistance)) return false;
    dtCrowd* crowd = crowd_->crowd;
    if (!crowd) return false;
    if (rt.crowdIndex < 0) {
        dtCrowdAgentParams p = ParamsOf(a, a.isStopped);
        rt.crowdIndex = crowd->addAgent(nav::Ptr(hit.position), &p);
        if (rt.crowdIndex < 0) return false;
        rt.meshVersion = mesh_->Version();
    }
    dtCrowdAgent* ag = crowd->getEditableAgent(rt.crowdIndex);
    Vector3 ext = nav::NearExtents(mesh_->Settings());
    dtPolyRef ref = 0;
    Vector3 nearest;
    // A second search is needed because SamplePosition gives the point but not its polygon, which
    // the corridor must start from.
    mesh_->Internals().query->findNearestPoly(nav::Ptr(hit.position), nav::Ptr(ext), &mesh_->Internals().filter, &ref,
                                              nav::Ptr(nearest));
    if (ref) {
        ag->corridor.reset(ref, nav::Ptr(nearest));
        dtVcopy(ag->npos, nav::Ptr(nearest));
        ag->state = DT_CROWDAGENT_STATE_WALKING;
    }
    // Neighbours, nearby walls and corners were gathered at the old place and would steer the
    // agent wrongly at the new one.
    ag->boundary.reset();
    ag->partial = false;
    ag->topologyOptTime = 0;
    ag->targetReplanTime = 0;
    ag->nneis = 0;
    ag->ncorners = 0;
    ZeroVelocity(*ag);
    // Has to come before Plan, which sets a new target that this call would wipe out.
    crowd->resetMoveTarget(rt.crowdIndex);
    rt.position = nav::Vec(ag->npos);
    rt.velocity = rt.desiredVelocity = Vector3::Zero();
    // Also records the snapped position as our own write; otherwise PreStep would take the snap
    // for a move from outside and place the agent again.
    Write(a);
    if (rt.wantsDestination && (plan || !rt.stale)) Plan(a);
    return true;
}

// Ends in one of three ways: pending when the agent is not in the crowd, no path when planning
// fails, or a path installed in the crowd. Partial paths are walked too.
void Navigation::Plan(NavMeshAgent& a) {
    auto& rt = a.State();
    rt.stale = false;
    dtCrowdAgent* ag = AgentOf(crowd_->crowd, rt);
    if (!ag) {
        rt.pending = rt.wantsDestination;
        return;
    }
    rt.pending = false;
    rt.arrived = false;
    nav::PlannedPath plan;
    Vector3 start = nav::Vec(ag->npos);
    if (!nav::Plan(*mesh_, ag->corridor.getFirstPoly(), start, rt.destination, plan)) {
        DropPath(rt);
        crowd_->crowd->resetMoveTarget(rt.crowdIndex);
        return;
    }
    // The crowd follows exactly this corridor, so what the agent reports is what it walks.
    ag->corridor.setCorridor(nav::Ptr(plan.end), plan.polys.data(), static_cast<int>(plan.polys.size()));
    // Fills in by hand what the crowd would set after a search of its own. Marked as valid, the
    // target is followed at once and no request is queued.
    ag->targetRef = plan.polys.back();
    dtVcopy(ag->targetPos, nav::Ptr(plan.end));
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0;
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->partial = plan.status == NavMeshPathStatus::PathPartial;
    rt.hasPath = true;
    rt.status = plan.status;
    rt.path.corners = plan.corners;
    rt.path.status = plan.status;
    rt.remaining = rt.path.Length();
    // A destination at the agent's feet counts as reached straight away, without waiting for a
    // step.
    if (rt.remaining <= ArriveDistance) Arrive(a);
}

// Puts the agent exactly on the path's end and takes the target from the crowd, so that it does
// not hover around the last few centimetres. `hasPath` stays true; `arrived` is what makes later
// steps leave the path alone. The transform follows with the next Write.
void Navigation::Arrive(NavMeshAgent& a) {
    auto& rt = a.State();
    dtCrowdAgent* ag = AgentOf(crowd_->crowd, rt);
    if (!ag) return;
    Vector3 end = nav::Vec(ag->corridor.getTarget());
    auto& d = mesh_->Internals();
    ag->corridor.movePosition(nav::Ptr(end), d.query, &d.filter);
    dtVcopy(ag->npos, nav::Ptr(end));
    crowd_->crowd->resetMoveTarget(rt.crowdIndex);
    ZeroVelocity(*ag);
    rt.position = end;
    rt.velocity = rt.desiredVelocity = Vector3::Zero();
    rt.path.corners = {end};
    rt.remaining = 0;
    rt.arrived = true;
}

void Navigation::Write(NavMeshAgent& a) {
    auto& rt = a.State();
    a.GetTransform().SetPosition(rt.position);
    // Read back rather than taken from `rt.position`, since PreStep compares against what the
    // transform reports, which may differ a little from what was set.
    rt.written = a.GetTransform().Position();
    rt.wroteOnce = true;
}

// Joining twice keeps a single entry. Without a crowd the agent just waits in the list until
// RebuildCrowd places it.
void Navigation::Join(NavMeshAgent& agent) {
    Ref<NavMeshAgent> r(agent);
    if (std::find(agents_.begin(), agents_.end(), r) == agents_.end()) agents_.push_back(r);
    if (crowd_->crowd) Place(agent, agent.GetTransform().Position(), true);
}

void Navigation::Leave(NavMeshAgent& agent) {
    auto& rt = agent.State();
    // The crowd slot must be released before the index is lost. The destination goes as well, so
    // an agent that joins again starts without one.
    if (crowd_->crowd && rt.crowdIndex >= 0) crowd_->crowd->removeAgent(rt.crowdIndex);
    rt.crowdIndex = -1;
    rt.wantsDestination = false;
    rt.link = {};
    rt.velocity = rt.desiredVelocity = Vector3::Zero();
    DropPath(rt);
    Ref<NavMeshAgent> r(agent);
    agents_.erase(std::remove(agents_.begin(), agents_.end(), r), agents_.end());
}

void Navigation::CompleteLink(NavMeshAgent& a) {
    auto& rt = a.State();
    dtCrowdAgent* ag = AgentOf(crowd_->crowd, rt);
    if (!ag || !rt.link.valid) return;
    // PreStep already moved the corridor past the link, so its position is the far end. Called
    // halfway across, this therefore puts the agent there at once.
    dtVcopy(ag->npos, ag->corridor.getPos());
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    ZeroVelocity(*ag);
    rt.link = {};
    rt.position = nav::Vec(ag->npos);
    Write(a);
}

void Navigation::OnSceneUnloaded() {
    if (!meshScene_) return;
    auto loaded = Device::Current().Scenes().Loaded();
    if (std::find(loaded.begin(), loaded.end(), meshScene_) == loaded.end()) {
        SetMesh(nullptr);
        // SetMesh has just noted the active scene, but the empty mesh belongs to none, so this
        // must come after it.
        meshScene_ = nullptr;
    }
}

void Navigation::PreStep(NavMeshAgent& a, float dt) {
    auto& rt = a.State();
    dtCrowd* crowd = crowd_->crowd;
    if (Vector3::Distance(a.GetTransform().Position(), rt.written) > MovedFromOutside) {
        // Moved by the game (a respawn, a scripted move): take the new place and plan from there.
        Place(a, a.GetTransform().Position(), true);
    }
    dtCrowdAgent* ag = AgentOf(crowd, rt);
    if (!ag) return;
    // Catches up on paths that RebuildCrowd marked as stale.
    if (rt.stale && rt.wantsDestination) Plan(a);
    float verts[DT_CROWDAGENT_MAX_CORNERS * 3];
    unsigned char flags[DT_CROWDAGENT_MAX_CORNERS];
    dtPolyRef polys[DT_CROWDAGENT_MAX_CORNERS];
    auto& d = mesh_->Internals();
    int n = -1;  // corners not yet looked up this step
    bool halted = a.isStopped;
    // `remaining` was measured at the end of the last step, or by Plan if that ran since.
    if (rt.hasPath && !rt.arrived && !rt.link.valid && a.stoppingDistance > 0 && rt.remaining <= a.stoppingDistance) {
        // The stopping distance counts on the last straight run only: an agent whose way still
        // turns a corner walks on round it, so that it halts where the destination is in reach.
        n = ag->corridor.findCorners(verts, flags, polys, DT_CROWDAGENT_MAX_CORNERS, d.query, &d.filter);
        if (n <= 0 || (flags[0] & DT_STRAIGHTPATH_END)) halted = true;
    }
    // Sent anew each step, so changes to the agent's speed, radius or priority take effect without
    // any notice.
    dtCrowdAgentParams p = ParamsOf(a, halted);
    crowd->updateAgentParameters(rt.crowdIndex, &p);
    if (halted) ZeroVelocity(*ag);
    if (halted || !rt.hasPath || rt.arrived || ag->state != DT_CROWDAGENT_STATE_WALKING) return;

    // Step onto an off-mesh link before the crowd would, so that the crossing is ours to time.
    if (n < 0) n = ag->corridor.findCorners(verts, flags, polys, DT_CROWDAGENT_MAX_CORNERS, d.query, &d.filter);
    // Detour cuts the corner list after the first link, so only the last corner can be a link
    // entrance.
    if (n == 0 || !(flags[n - 1] & DT_STRAIGHTPATH_OFFMESH_CONNECTION)) return;
    // Detour's own trigger is 2.25 radii. With radius 0.5, speed 3.5 and a step of 0.02 s, this
    // one is 1.25 + 0.07 = 1.32 m against 1.125 m, so it fires first.
    float trigger = ag->params.radius * 2.5f + a.speed * dt;
    if (dtVdist2DSqr(ag->npos, &verts[(n - 1) * 3]) > trigger * trigger) return;
    const dtPolyRef* path = ag->corridor.getPath();
    dtPolyRef prev = 0;
    // Must be looked up before moveOverOffmeshConnection, which cuts the corridor up to and
    // including the link.
    for (int i = 1; i < ag->corridor.getPathCount(); ++i)
        if (path[i] == polys[n - 1]) prev = path[i - 1];
    OffMeshLinkData data = LinkData(*mesh_, prev, polys[n - 1]);
    dtPolyRef refs[2];
    Vector3 s, e;
    if (!data.valid || !ag->corridor.moveOverOffmeshConnection(polys[n - 1], refs, nav::Ptr(s), nav::Ptr(e), d.query))
        return;
    data.startPos = s;
    data.endPos = e;
    rt.link = data;
    rt.linkReachedStart = false;
    // The crowd does not steer agents outside the walking state, so from here on CrossLink alone
    // moves this one.
    ag->state = DT_CROWDAGENT_STATE_OFFMESH;
    ZeroVelocity(*ag);
}

// Crosses in two stages: first to the link's start, then from the following step on to its end.
// Without automatic crossing the agent waits at the start until CompleteOffMeshLink is called, and
// a stopped agent stays where it is.
void Navigation::CrossLink(NavMeshAgent& a, dtCrowdAgent& ag, float dt) {
    auto& rt = a.State();
    Vector3 from = nav::Vec(ag.npos);
    Vector3 to = from;
    float step = std::max(a.speed, 0.f) * dt;
    if (!a.isStopped) {
        if (!rt.linkReachedStart) {
            to = Vector3::MoveTowards(from, rt.link.startPos, step);
            if (Vector3::Distance(to, rt.link.startPos) < 1e-4f) rt.linkReachedStart = true;
        } else if (a.autoTraverseOffMeshLink) {
            to = Vector3::MoveTowards(from, rt.link.endPos, step);
        }
    }
    dtVcopy(ag.npos, nav::Ptr(to));
    rt.position = to;
    // OnAnimate does not run a step with `dt` at or below zero, so the division holds.
    rt.velocity = (to - from) / dt;
    rt.desiredVelocity = rt.velocity;
    if (rt.linkReachedStart && a.autoTraverseOffMeshLink && Vector3::Distance(to, rt.link.endPos) < 1e-4f)
        CompleteLink(a);
}

void Navigation::PostStep(NavMeshAgent& a, float dt) {
    auto& rt = a.State();
    dtCrowdAgent* ag = AgentOf(crowd_->crowd, rt);
    if (!ag) return;
    if (rt.link.valid) {
        CrossLink(a, *ag, dt);
    } else {
        rt.position = nav::Vec(ag->npos);
        rt.velocity = nav::Vec(ag->vel);
        rt.desiredVelocity = nav::Vec(ag->dvel);
    }
    if (rt.hasPath && !rt.arrived) {
        Vector3 target = nav::Vec(ag->corridor.getTarget());
        // On a link the corridor already begins at the far end, so corners are taken from there
        // and the link's own length is added separately.
        Vector3 from = rt.link.valid ? nav::Vec(ag->corridor.getPos()) : rt.position;
        rt.path.corners = nav::Corners(*mesh_, from, target, ag->corridor.getPath(), ag->corridor.getPathCount());
        float onLink = 0;
        if (rt.link.valid) {
            Vector3 cross = rt.linkReachedStart ? rt.position : rt.link.startPos;
            onLink = Vector3::Distance(rt.position, cross) + Vector3::Distance(cross, rt.link.endPos);
            rt.path.corners.insert(rt.path.corners.begin(), rt.position);
        }
        rt.remaining = onLink + NavMeshPath{rt.path.corners, {}}.Length();
        // Takes out the straight line from the agent to the far end, which the inserted corner
        // brought in. With 1 m to the link's start, 4 m across and 6 m beyond, 5 + (d + 6) - d
        // leaves 11, whatever that line's length d is.
        if (rt.link.valid) rt.remaining -= Vector3::Distance(rt.position, from);
        if (!rt.link.valid && rt.remaining <= ArriveDistance) Arrive(a);
    }
    Write(a);
    if (a.updateRotation) {
        // Height is left out so that slopes do not tilt the agent. Below about 1 mm/s the
        // direction means nothing and the facing is kept.
        Vector3 v{rt.velocity.x, 0, rt.velocity.z};
        if (v.SqrMagnitude() > 1e-6f) {
            Transform& t = a.GetTransform();
            // At 120 degrees per second and a step of 0.02 s, the agent turns by at most 2.4
            // degrees.
            float turn = std::clamp(a.angularSpeed, 0.f, MaxAngularSpeed) * dt;
            t.SetRotation(Quaternion::RotateTowards(t.Rotation(), Quaternion::LookRotation(v), turn));
        }
    }
}

void Navigation::OnAnimate() {
    Device& device = Device::Current();
    float dt = device.Time().Delta();
    dtCrowd* crowd = crowd_->crowd;
    if (!crowd || dt <= 0) return;
    // A snapshot: hooks a step runs may enable or disable agents.
    std::vector<Ref<NavMeshAgent>> agents = agents_;
    for (auto& r : agents)
        if (NavMeshAgent* a = r.Get()) device.Guard("navigation", [&] { PreStep(*a, dt); });
    // All agents go through PreStep before this, so the crowd sees everyone's settings and halts
    // for the same step.
    crowd->update(dt, nullptr);
    for (auto& r : agents)
        if (NavMeshAgent* a = r.Get()) device.Guard("navigation", [&] { PostStep(*a, dt); });
}

// ---- the agent's own calls ----

void NavMeshAgent::OnEnable() { Navigation::Current().Join(*this); }
void NavMeshAgent::OnDisable() { Navigation::Current().Leave(*this); }

// Also true when the path is only pending because the agent is not on a mesh yet. An inactive
// agent is refused and keeps no destination.
bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!IsActiveAndEnabled()) return false;
    rt_.destination = target;
    rt_.wantsDestination = true;
    Navigation::Current().Plan(*this);
    return rt_.hasPath || rt_.pending;
}

void NavMeshAgent::ResetPath() {
    // Without this, the next placement or mesh change would plan the old path again.
    rt_.wantsDestination = false;
    DropPath(rt_);
    auto& nav = Navigation::Current();
    if (rt_.crowdIndex >= 0 && nav.CrowdState().crowd) nav.CrowdState().crowd->resetMoveTarget(rt_.crowdIndex);
}

bool NavMeshAgent::Warp(Vector3 position) {
    auto& nav = Navigation::Current();
    // An agent in the crowd keeps its destination and plans again from the new place. Otherwise
    // only the transform is moved, and the position is noted as our own write.
    if (rt_.crowdIndex >= 0) return nav.Place(*this, position, true);
    NavMeshHit hit;
    if (!nav.Mesh().SamplePosition(position, hit, SnapDistance)) return false;
    GetTransform().SetPosition(hit.position);
    rt_.position = rt_.written = hit.position;
    return true;
}

void NavMeshAgent::CompleteOffMeshLink() {
    if (rt_.link.valid) Navigation::Current().CompleteLink(*this);
}

OffMeshLinkData NavMeshAgent::nextOffMeshLinkData() const {
    auto& nav = Navigation::Current();
    dtCrowdAgent* ag = AgentOf(nav.CrowdState().crowd, rt_);
    if (!ag || !rt_.hasPath || rt_.arrived) return {};
    const dtNavMesh& m = *nav.Mesh().Internals().mesh;
    const dtPolyRef* path = ag->corridor.getPath();
    // Starts at 1 because a link needs a polygon before it to tell its direction. While the agent
    // is crossing, the corridor already begins beyond that link, so the one after it is found.
    for (int i = 1; i < ag->corridor.getPathCount(); ++i) {
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        if (dtStatusSucceed(m.getTileAndPolyByRef(path[i], &tile, &poly)) &&
            poly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION)
            return LinkData(nav.Mesh(), path[i - 1], path[i]);
    }
    return {};
}

}  // namespace engine
