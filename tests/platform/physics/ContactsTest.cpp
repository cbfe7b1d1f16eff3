#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"

namespace longshot {
namespace {

// Writes every contact its object hears into a shared list, as "Heard:Kind:Other".
class ContactLog : public Component {
  public:
    static constexpr std::string_view kTypeName = "ContactLog";

    explicit ContactLog(std::vector<std::string>& heard) : heard_(heard) {}

    void OnCollisionEnter(GameObject& other) override { Write("collision", other); }
    void OnTriggerEnter(GameObject& other) override { Write("enter", other); }
    void OnTriggerExit(GameObject& other) override { Write("exit", other); }

    // Destroys its own object and makes a new collider while hearing a contact.
    bool goOnContact = false;

  private:
    void Write(const char* kind, GameObject& other) {
        heard_.push_back(gameObject().name() + ":" + kind + ":" + other.name());
        if (goOnContact) {
            engine().Destroy(gameObject());
            engine().CreateObject("Debris").AddComponent<SphereCollider>();
        }
    }

    std::vector<std::string>& heard_;
};

class ContactsTest : public ::testing::Test {
  protected:
    SphereCollider& Ball(const std::string& name, glm::vec3 position) {
        GameObject& object = engine.CreateObject(name);
        object.transform().SetPosition(position);
        object.AddComponent<ContactLog>(heard);
        return object.AddComponent<SphereCollider>();
    }

    std::vector<std::string> Frame() {
        heard.clear();
        engine.Frame();
        return heard;
    }

    using Heard = std::vector<std::string>;

    std::vector<std::string> heard;
    Engine engine;
    SphereCollider& mover = Ball("Mover", {0, 0, 0});
    SphereCollider& wall = Ball("Wall", {5, 0, 0});
};

TEST_F(ContactsTest, ABodyReportsTouchingOnceToBothSides) {
    mover.gameObject().AddComponent<Rigidbody>();
    EXPECT_EQ(Frame(), Heard{});
    mover.transform().SetPosition({4.5f, 0, 0});
    EXPECT_EQ(Frame(), (Heard{"Mover:collision:Wall", "Wall:collision:Mover"}));
    EXPECT_EQ(Frame(), Heard{});  // still touching: not again
    mover.transform().SetPosition({4.4f, 0, 0});
    EXPECT_EQ(Frame(), Heard{});

    mover.transform().SetPosition({0, 0, 0});
    EXPECT_EQ(Frame(), Heard{});  // no exit for solid contacts
    mover.transform().SetPosition({4.5f, 0, 0});
    EXPECT_EQ(Frame(), (Heard{"Mover:collision:Wall", "Wall:collision:Mover"}));
}

TEST_F(ContactsTest, TriggersReportEnterAndExit) {
    wall.isTrigger = true;
    // A body on a parent counts for the colliders below it.
    GameObject& rig = engine.CreateObject("Rig");
    rig.AddComponent<Rigidbody>();
    mover.gameObject().SetParent(&rig);

    rig.transform().SetPosition({4.5f, 0, 0});
    EXPECT_EQ(Frame(), (Heard{"Mover:enter:Wall", "Wall:enter:Mover"}));
    EXPECT_EQ(Frame(), Heard{});
    rig.transform().SetPosition({0, 0, 0});
    EXPECT_EQ(Frame(), (Heard{"Mover:exit:Wall", "Wall:exit:Mover"}));
    EXPECT_EQ(Frame(), Heard{});

    // Switching a side off ends the touch too.
    rig.transform().SetPosition({4.5f, 0, 0});
    EXPECT_EQ(Frame().size(), 2u);
    wall.SetEnabled(false);
    EXPECT_EQ(Frame(), (Heard{"Mover:exit:Wall", "Wall:exit:Mover"}));
}

TEST_F(ContactsTest, PartsOfOneBodyNeverTouchEachOther) {
    GameObject& rig = engine.CreateObject("Rig");
    rig.AddComponent<Rigidbody>();
    mover.gameObject().SetParent(&rig);
    GameObject& arm = engine.CreateObject("Arm");
    arm.AddComponent<ContactLog>(heard);
    arm.AddComponent<SphereCollider>().center = {0.3f, 0, 0};  // overlapping the mover
    arm.SetParent(&rig);
    EXPECT_EQ(Frame(), Heard{});

    rig.transform().SetPosition({3.8f, 0, 0});  // the arm reaches the wall, the mover does not
    EXPECT_EQ(Frame(), (Heard{"Wall:collision:Arm", "Arm:collision:Wall"}));
}

TEST_F(ContactsTest, NothingIsReportedWithoutABody) {
    mover.transform().SetPosition({4.5f, 0, 0});
    wall.isTrigger = true;
    EXPECT_EQ(Frame(), Heard{});
    // Two colliders of one object never touch each other.
    auto& own = mover.gameObject().AddComponent<BoxCollider>();
    own.size = {0.2f, 0.2f, 0.2f};
    own.center = {-0.3f, 0, 0};  // inside the sphere, clear of the wall
    wall.isTrigger = false;
    wall.gameObject().AddComponent<Rigidbody>();
    EXPECT_EQ(Frame(), (Heard{"Mover:collision:Wall", "Wall:collision:Mover"}));

    // The body goes: a fresh touch reports nothing.
    engine.Destroy(*wall.gameObject().GetComponent<Rigidbody>());
    engine.Frame();
    mover.transform().SetPosition({0, 0, 0});
    engine.Frame();
    mover.transform().SetPosition({4.5f, 0, 0});
    EXPECT_EQ(Frame(), Heard{});
}

TEST_F(ContactsTest, MeshCollidersTouchWithTheirTriangles) {
    // Two posts a metre apart, from x = 4 to 4.2 and from 5.8 to 6, in the plane z = 0.
    auto posts = std::make_shared<Mesh>();
    posts->vertices = {{4, 0, 0},    {4, 1, 0},    {4.2f, 1, 0}, {4.2f, 0, 0},
                       {5.8f, 0, 0}, {5.8f, 1, 0}, {6, 1, 0},    {6, 0, 0}};
    posts->indices = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    wall.SetEnabled(false);
    auto& gate = wall.gameObject().AddComponent<MeshCollider>();
    gate.SetSharedMesh(posts);
    wall.transform().SetPosition({0, 0, 0});
    mover.gameObject().AddComponent<Rigidbody>();
    mover.radius = 0.3f;

    mover.transform().SetPosition({5, 0.5f, 0});  // between the posts, inside their bounds
    EXPECT_EQ(Frame(), Heard{});
    mover.transform().SetPosition({4.4f, 0.5f, 0});  // against the left post
    EXPECT_EQ(Frame(), (Heard{"Mover:collision:Wall", "Wall:collision:Mover"}));

    // A new mesh is what the next pass touches.
    mover.transform().SetPosition({5, 0.5f, 0});
    engine.Frame();
    auto filled = std::make_shared<Mesh>(*posts);
    filled->indices = {0, 1, 6, 0, 6, 7};
    gate.SetSharedMesh(filled);
    EXPECT_EQ(Frame(), (Heard{"Mover:collision:Wall", "Wall:collision:Mover"}));

    // Rays still strike the triangles once the tree is in place.
    RaycastHit hit;
    ASSERT_TRUE(engine.world<PhysicsWorld>().Raycast({{4.1f, 0.5f, -5}, {0, 0, 1}}, hit, 100));
    EXPECT_EQ(hit.collider, &gate);
}

TEST_F(ContactsTest, DestroyedCollidersLeaveInAnyOrder) {
    mover.gameObject().AddComponent<Rigidbody>();
    wall.isTrigger = true;
    mover.transform().SetPosition({4.5f, 0, 0});
    wall.GetComponent<ContactLog>()->goOnContact = true;

    // A hook that destroys and creates colliders during the reports: both wait for the pass.
    EXPECT_EQ(Frame(), (Heard{"Mover:enter:Wall", "Wall:enter:Mover"}));
    EXPECT_EQ(Frame(), Heard{});  // the wall went without an exit
    // Left on the ray: the mover, and the debris at the origin.
    EXPECT_EQ(engine.world<PhysicsWorld>().RaycastAll({{-5, 0, 0}, {1, 0, 0}}, 100).size(), 2u);

    // Many colliders, some touching, destroyed child before parent, parent before child, and
    // the rest left for the engine's shutdown.
    std::vector<GameObject*> parents;
    for (int i = 0; i < 6; ++i) {
        GameObject& parent = engine.CreateObject("P" + std::to_string(i));
        parent.transform().SetPosition({4.5f, 0, static_cast<float>(i % 2)});
        parent.AddComponent<SphereCollider>().isTrigger = i % 3 == 0;
        GameObject& child = engine.CreateObject("C" + std::to_string(i));
        child.SetParent(&parent, false);
        child.AddComponent<BoxCollider>();
        child.AddComponent<MeshCollider>();
        parents.push_back(&parent);
    }
    engine.Frame();
    engine.Destroy(*parents[0]->children()[0]);
    engine.Destroy(*parents[0]);
    engine.Destroy(*parents[1]);
    engine.Destroy(*parents[2]->GetComponent<SphereCollider>());
    engine.Destroy(mover.gameObject());
    engine.Frame();
    // Left: the spheres of P3 to P5 and the boxes of C2 to C5 (the meshes have no triangles).
    EXPECT_EQ(engine.world<PhysicsWorld>().RaycastAll({{4.5f, 0, -5}, {0, 0, 1}}, 100).size(), 7u);
}

}  // namespace
}  // namespace longshot
