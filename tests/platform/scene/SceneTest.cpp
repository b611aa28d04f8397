/*
 * Tests the life of scene objects and their components: handles, start and update order, lookups,
 * delayed calls, routines, transforms and scene loads, and then the Services registry on its own.
 * Most tests build objects in the fixture's scene, step its engine by fixed times and compare what
 * came out with an exact list. Probes write their Start, Update and OnDestroy calls into one
 * shared vector, so the order across objects can be checked. Destruction and requested loads take
 * effect at the end of a frame, which is why many checks come in pairs around a Step.
 */
#include <gtest/gtest.h>

#include "TestEngine.hpp"
#include "platform/scene/Scene.hpp"

namespace vl {
namespace {

// Records what the scene calls on it, in order.
class Probe : public Component {
public:
    // Not owned, and used unchecked by Start, Update and OnDestroy, so it must be set before the
    // scene makes any of these calls; AddProbe does it.
    std::vector<std::string>* calls = nullptr;
    std::string label;
    int order = 0;
    std::function<void(Probe&)> onUpdate;
    int StartOrder() const override { return order; }
    void Start() override { calls->push_back(label + ".Start"); }
    void Update() override {
        calls->push_back(label + ".Update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDestroy() override { calls->push_back(label + ".OnDestroy"); }
};

class SceneTest : public ::testing::Test {
protected:
    std::vector<std::string> calls;  // outlives the engine, whose teardown still reports
    std::unique_ptr<Engine> engine = test::MakeEngine();
    // Initialised from engine, so it has to stay declared below it.
    Scene& scene = engine->scene();

    // The probe is filled in only after AddComponent has returned. That works because Start waits
    // for a later Step, by which time the label, the order and the vector are in place.
    Probe& AddProbe(const std::string& name, int order = 0, ObjectRef parent = {}) {
        ObjectRef o = scene.CreateObject(name, parent);
        Probe& p = o->AddComponent<Probe>();
        p.calls = &calls;
        p.label = name;
        p.order = order;
        return p;
    }
};

TEST_F(SceneTest, HandleTurnsIntoNoneAtTheEndOfTheFrameAndNeverResolvesToAReusedSlot) {
    ObjectRef a = scene.CreateObject("a");
    Ref<Probe> probe = &AddProbe("p", 0, a);
    scene.Destroy(a);
    EXPECT_TRUE(a);  // still there for the rest of the frame
    engine->Step(0.016f);
    EXPECT_FALSE(a);
    EXPECT_TRUE(a == nullptr);
    EXPECT_TRUE(probe == nullptr);  // the child and its component went with it
    // Destroying a freed two slots, its own and that of its child p. Two new objects are made so
    // that one of them lands on a's index, whichever is handed out first; the old handle must
    // still resolve to nothing.
    ObjectRef first = scene.CreateObject("b"), second = scene.CreateObject("c");
    EXPECT_TRUE(first.Id().index == a.Id().index || second.Id().index == a.Id().index);
    EXPECT_FALSE(a);
    EXPECT_FALSE(a == first || a == second);
}

TEST_F(SceneTest, DelayedDestructionKeepsTheEarliestTime) {
    ObjectRef a = scene.CreateObject("a");
    scene.Destroy(a, 0.5f);
    scene.Destroy(a, 5.0f);
    // 29 frames of 1/60 s make 0.483 s, just short of the earlier time; two more make 0.517 s. The
    // second request, for 5 s, must not put the first one off.
    test::RunFrames(*engine, 29, 1.0f / 60);
    EXPECT_TRUE(a);
    test::RunFrames(*engine, 2, 1.0f / 60);
    EXPECT_FALSE(a);
}

TEST_F(SceneTest, StartRunsOnceBeforeTheFirstUpdateInStartOrderAlsoForObjectsMadeDuringAFrame) {
    AddProbe("late", 10);
    Probe& early = AddProbe("early", -10);
    early.onUpdate = [this](Probe& self) {
        // Only four calls are recorded when early first updates, so the new object is made in the
        // middle of the first frame.
        if (calls.size() < 6) {
            Probe& spawned = AddProbe("spawned");
            (void)spawned;
        }
        self.onUpdate = nullptr;
    };
    // The spawned object gets no Update in the frame that made it, and its Start comes before the
    // next frame's first Update.
    engine->Step(0.016f);
    engine->Step(0.016f);
    // Starts go by start order; frame steps by creation order.
    std::vector<std::string> expected = {"early.Start",   "late.Start",  "late.Update",  "early.Update",
                                         "spawned.Start", "late.Update", "early.Update", "spawned.Update"};
    EXPECT_EQ(calls, expected);
}

TEST_F(SceneTest, InactiveObjectsNeitherStartNorUpdateNorShowInLookups) {
    ObjectRef parent = scene.CreateObject("parent");
    AddProbe("child", 0, parent);
    parent->SetTag("Tag");
    // Only the parent is switched off; the probe on its child falls silent with it.
    parent->SetActive(false);
    engine->Step(0.016f);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(scene.Find("parent"));
    EXPECT_FALSE(scene.FindWithTag("Tag"));
    EXPECT_EQ(scene.FindAllWithTag("Tag", true).size(), 1u);
    parent->SetActive(true);
    // The Start missed while inactive was put off, not lost: it comes now, ahead of the first
    // Update.
    engine->Step(0.016f);
    EXPECT_EQ(calls, (std::vector<std::string>{"child.Start", "child.Update"}));
}

TEST_F(SceneTest, LookupsReturnObjectsInCreationOrder) {
    // Made out of alphabetical order, so a lookup sorted by name would fail.
    for (const char* name : {"c", "a", "b"})
        scene.CreateObject(name)->SetTag("Same");
    std::vector<std::string> names;
    for (ObjectRef o : scene.FindAllWithTag("Same"))
        names.push_back(o->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(scene.FindWithTag("Same")->Name(), "c");
}

// A component of the kind the typed lists keep, and one derived from it.
class Marked : public Component {
public:
    std::string label;
};
// A walk over Marked must find this one too, while a walk over Special must leave plain Marked
// ones out.
class Special : public Marked {};

TEST_F(SceneTest, TypedListsVisitInCreationOrderAndDropWhatIsDestroyed) {
    auto mark = [](ObjectRef o, const std::string& label, bool special = false) {
        Marked& m = special ? o->AddComponent<Special>() : o->AddComponent<Marked>();
        m.label = label;
    };
    auto visited = [this](bool includeInactive = false) {
        std::vector<std::string> labels;
        scene.ForEachComponent<Marked>([&](Marked& m) { labels.push_back(m.label); }, includeInactive);
        return labels;
    };
    ObjectRef a = scene.CreateObject("a"), b = scene.CreateObject("b");
    mark(a, "a1");
    AddProbe("probe", 0, b);
    mark(b, "b1", true);
    EXPECT_EQ(visited(), (std::vector<std::string>{"a1", "b1"}));  // the list made from what is there
    // As a child of b, c is hidden when b is switched off and goes when b is destroyed, though
    // only b is named in those calls.
    ObjectRef c = scene.CreateObject("c", b);
    mark(c, "c1");
    mark(a, "a2", true);  // an older object's new component takes its object's place
    EXPECT_EQ(visited(), (std::vector<std::string>{"a1", "a2", "b1", "c1"}));

    b->SetActive(false);
    EXPECT_EQ(visited(), (std::vector<std::string>{"a1", "a2"}));
    EXPECT_EQ(visited(true), (std::vector<std::string>{"a1", "a2", "b1", "c1"}));
    b->SetActive(true);

    // What the visitor adds is visited in the same walk.
    std::vector<std::string> labels;
    scene.ForEachComponent<Marked>([&](Marked& m) {
        labels.push_back(m.label);
        // The new object is the youngest, so d1 comes at the end of the walk already under way.
        if (m.label == "a1") mark(scene.CreateObject("d"), "d1");
    });
    EXPECT_EQ(labels, (std::vector<std::string>{"a1", "a2", "b1", "c1", "d1"}));

    scene.Destroy(b);
    EXPECT_EQ(visited(), (std::vector<std::string>{"a1", "a2", "b1", "c1", "d1"}));  // until the frame ends
    engine->Step(0.016f);
    EXPECT_EQ(visited(), (std::vector<std::string>{"a1", "a2", "d1"}));
    // The freed slots go to new objects; nothing of b or c comes back with them.
    ObjectRef e = scene.CreateObject("e"), f = scene.CreateObject("f");
    mark(f, "f1");
    EXPECT_TRUE(e && f);
    EXPECT_EQ(visited(), (std::vector<std::string>{"a1", "a2", "d1", "f1"}));
    int specials = 0;
    scene.ForEachComponent<Special>([&](Special&) { ++specials; });
    // b1 and a2 were both Special; b1 went with its object, which leaves a2.
    EXPECT_EQ(specials, 1);
}

TEST_F(SceneTest, DelayedCallsFireOnTimeAndDieWithTheirObject) {
    Probe& keeper = AddProbe("keeper");
    Probe& doomed = AddProbe("doomed");
    int fired = 0, orphan = 0;
    // The component given first owns the call: destroying doomed's object before the time is up
    // must drop its call, while keeper's still runs.
    scene.Invoke(keeper, 0.1f, [&] { ++fired; });
    scene.Invoke(doomed, 0.1f, [&] { ++orphan; });
    scene.Destroy(doomed.objectRef());
    // Five steps of 0.02 s only just reach the delay of 0.1 s, and the call hasn't run yet; the
    // sixth step runs it.
    test::RunFrames(*engine, 5, 0.02f);
    EXPECT_EQ(fired, 0);
    test::RunFrames(*engine, 1, 0.02f);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(orphan, 0);
}

// Notes the clock when it begins and after each of its two waits. The pointers are kept across the
// waits, so the vector and the engine must outlive the routine.
Routine CountTicks(std::vector<double>* at, Engine* engine) {
    at->push_back(engine->time().time);
    co_await NextFrame{};
    at->push_back(engine->time().time);
    co_await WaitSeconds{0.5f};
    at->push_back(engine->time().time);
}

TEST_F(SceneTest, RoutinesWaitAFrameOrSomeSecondsAndEndWithTheirObject) {
    Probe& owner = AddProbe("owner");
    std::vector<double> at;
    engine->Step(0.1f);
    scene.StartRoutine(owner, CountTicks(&at, engine.get()));
    ASSERT_EQ(at.size(), 1u);  // runs to its first wait at once
    test::RunFrames(*engine, 1, 0.1f);
    ASSERT_EQ(at.size(), 2u);
    // The wait of 0.5 s began in the frame before: four frames of 0.1 s aren't enough, the fifth
    // ends it.
    test::RunFrames(*engine, 4, 0.1f);
    EXPECT_EQ(at.size(), 2u);
    test::RunFrames(*engine, 1, 0.1f);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[2] - at[1], 0.5, 1e-6);

    std::vector<double> cut;
    scene.StartRoutine(owner, CountTicks(&cut, engine.get()));
    scene.Destroy(owner.objectRef());
    // Ten frames are a full second, long enough for the third entry if the routine were still
    // running.
    test::RunFrames(*engine, 10, 0.1f);
    EXPECT_EQ(cut.size(), 2u);  // the object lives to the end of that frame, then its routine stops
}

TEST_F(SceneTest, ChildrenFollowAMirroredParent) {
    ObjectRef parent = scene.CreateObject("parent");
    parent->SetLocalPosition({2, 1});
    ObjectRef child = scene.CreateObject("child", parent);
    child->SetLocalPosition({0.5f, 0.25f});
    parent->SetLocalScale({-1, 1, 1});
    // The parent's scale of -1 turns the child's offset round: 2 - 0.5 = 1.5 across, while y stays
    // plain at 1 + 0.25.
    EXPECT_FLOAT_EQ(child->Position().x, 1.5f);
    EXPECT_FLOAT_EQ(child->Position().y, 1.25f);
    child->SetPosition({3, 3});
    // Setting a world position works back through the parent: (3 - 2) / -1 = -1.
    EXPECT_FLOAT_EQ(child->LocalPosition().x, -1.0f);
    EXPECT_FLOAT_EQ(child->Position().x, 3.0f);
}

TEST_F(SceneTest, LoadingASceneKeepsOnlyObjectsKeptAcrossLoads) {
    ObjectRef music = scene.CreateObject("music");
    scene.KeepAcrossLoads(music);
    ObjectRef other = scene.CreateObject("other");
    ASSERT_TRUE(engine->LoadSceneNow("TestBoard"));
    EXPECT_TRUE(music);
    EXPECT_FALSE(other);
    EXPECT_EQ(scene.Name(), "TestBoard");
    // A load of an unknown name returns false, leaves the current scene's name as it was and puts
    // the name asked for in the log.
    EXPECT_FALSE(engine->LoadSceneNow("NoSuchScene"));
    EXPECT_EQ(scene.Name(), "TestBoard");
    EXPECT_TRUE(test::LogHas(*engine, "NoSuchScene"));
}

TEST_F(SceneTest, ASceneChangeRequestedDuringAFrameHappensAtItsEnd) {
    ObjectRef o = scene.CreateObject("old");
    scene.RequestLoad("TestBoard");
    EXPECT_TRUE(o);
    engine->Step(0.016f);
    EXPECT_FALSE(o);
    EXPECT_EQ(scene.Name(), "TestBoard");
    // The load comes after the frame's work, so the new scene has no frame of its own counted yet.
    EXPECT_EQ(engine->time().sceneFrame, 0u);
}

// Services are told apart by type alone; taking one read-only finds the same object, a second
// offer replaces the first, and one never offered is a clear error rather than a bad reference.
TEST(ServicesTest, FindsEachServiceByItsTypeOnly) {
    // Both types have the same single field, so nothing but the type can tell them apart.
    struct Volume {
        float level = 0;
    };
    struct Other {
        float level = 0;
    };
    Services services;
    Volume first{1}, second{2};
    Other other{3};
    services.Offer(first);
    services.Offer(other);
    // The address is that of the object offered: Services keeps no copy, so a service must live as
    // long as it may be asked for.
    EXPECT_EQ(&services.Get<Volume>(), &first);
    EXPECT_EQ(&services.Get<const Volume>(), &first);
    EXPECT_EQ(services.Get<const Other>().level, 3);
    services.Offer(second);
    EXPECT_EQ(&services.Get<Volume>(), &second);
    EXPECT_THROW(services.Get<int>(), std::logic_error);
}

}  // namespace
}  // namespace vl
