/*
 * Checks how the registry creates, hands out and kills managers, using small probes that record
 * their own end in a shared list. Asking for a type creates and registers its manager, then
 * initializes it; later requests return the same one.
 */
#include "app/manager_registry.h"

#include "support/app_test.h"

namespace {

std::vector<std::string> events;

// The letter makes each instance a type of its own, and the registry keeps one manager for each
// type.
template <char letter, int level>
struct Probe : ManagerBase {
  void kill() override { events.push_back("kill " + name()); }
  int priority() const override { return level; }
  std::string name() const override { return {letter}; }
};

struct SelfSeeker final : Probe<'s', 0> {
  // Works only if the manager is registered before its init runs.
  void init() override { found = getManager<SelfSeeker>().get(); }
  SelfSeeker* found = nullptr;
};

struct FailingInit final : Probe<'f', 0> {
  void init() override { throw std::runtime_error("no"); }
};

using ManagerRegistryTest = AppTest;

TEST_F(ManagerRegistryTest, MakesEachManagerOnceAndHandsItOutDuringItsInit) {
  EXPECT_FALSE(ManagerRegistry::instance().has<SelfSeeker>());
  const auto manager = getManager<SelfSeeker>();
  EXPECT_EQ(manager->found, manager.get());
  EXPECT_EQ(getManager<SelfSeeker>(), manager);
  EXPECT_THAT(loggedText(), testing::MatchesRegex("[^\n]* INFO MNGREG Created: s \n[^\n]* Initialized: s \n"));
}

TEST_F(ManagerRegistryTest, KeepsAManagerWhoseInitFailed) {
  EXPECT_THROW(getManager<FailingInit>(), std::runtime_error);
  // The second request returns the manager without running init again, which would throw once
  // more.
  EXPECT_NE(getManager<FailingInit>(), nullptr);
}

TEST_F(ManagerRegistryTest, KillsByLevelAndThenByAge) {
  getManager<Probe<'a', 4>>();
  getManager<Probe<'b', 1>>();
  getManager<Probe<'c', 0>>();
  getManager<Probe<'d', 1>>();
  // The list outlives a single test, so kills recorded earlier are dropped.
  events.clear();
  ManagerRegistry::instance().killAll();
  // Lower levels go first: c at 0, then b and d at 1 in the order of their creation, then a at 4.
  EXPECT_THAT(events, testing::ElementsAre("kill c", "kill b", "kill d", "kill a"));
}

}  // namespace
