// MeshTest.cpp -- a mesh made on first need: not made before it is asked for, made once however
// many ask and from however many threads, and a maker that makes nothing draws nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/render/Mesh.hpp"

namespace engine {
namespace {

std::shared_ptr<const Mesh> Triangle() {
    auto m = std::make_shared<Mesh>();
    m->vertices = {{{0, 0, 0}}, {{1, 0, 0}}, {{0, 1, 0}}};
    m->submeshes = {{0, 1, 2}};
    return m;
}

TEST(Mesh, AMeshMadeLaterIsMadeOnceOnTheFirstAskFromAnyThread) {
    std::atomic<int> made{0};
    const auto mesh = Mesh::Later("triangle", [&made] {
        ++made;
        return Triangle();
    });
    EXPECT_EQ(made.load(), 0) << "nothing is made before it is asked for";
    EXPECT_EQ(mesh->name, "triangle");
    EXPECT_TRUE(mesh->vertices.empty()) << "the handle itself holds no geometry";

    std::vector<std::thread> askers;
    std::vector<const Mesh*> answers(8, nullptr);
    for (std::size_t i = 0; i < answers.size(); ++i) askers.emplace_back([&, i] { answers[i] = &mesh->Made(); });
    for (std::thread& t : askers) t.join();
    EXPECT_EQ(made.load(), 1);
    for (const Mesh* answer : answers) {
        ASSERT_EQ(answer, answers.front());
        EXPECT_EQ(answer->vertices.size(), 3u);
        EXPECT_EQ(answer->submeshes.size(), 1u);
    }
    EXPECT_EQ(&mesh->Made(), answers.front());
    EXPECT_EQ(made.load(), 1);
}

TEST(Mesh, AMeshMadeUpFrontIsItsOwnGeometryAndAMakerOfNothingDrawsNothing) {
    const auto plain = Triangle();
    EXPECT_EQ(&plain->Made(), plain.get());

    const auto nothing = Mesh::Later("nothing", [] { return std::shared_ptr<const Mesh>(); });
    EXPECT_TRUE(nothing->Made().vertices.empty());
    EXPECT_TRUE(nothing->Made().submeshes.empty());

    // A mesh made later by a maker that itself hands out one made later.
    const auto twice = Mesh::Later("outer", [] { return Mesh::Later("inner", Triangle); });
    EXPECT_EQ(twice->Made().vertices.size(), 3u);
}

}  // namespace
}  // namespace engine
