/*
 * Runs chains of copying steps and checks both the picture that arrives and the textures it went
 * through. Each step appends its source and destination to a route kept by the fixture, and a run
 * clears that route, processes the chain and compares the result with the input. Since the steps
 * only copy, a step that is skipped or rerouted shows in the route and not in the picture.
 */
#include "gpu/filter.h"

#include "gpu/pass_kernel.h"
#include "support/gpu_test.h"

namespace velantor::test {
namespace {

class FilterTest : public testing::Test {
 protected:
  /// Copies, and writes down between which textures.
  struct Step : PassKernel {
    // The step keeps a reference to the fixture and writes to its route, so it must not run after
    // the fixture is gone.
    explicit Step(FilterTest& test) : PassKernel(queue()), test(test) {}
    void process() override {
      test.route += test.name_of(get_source()) + ">" + test.name_of(get_destination()) + " ";
      PassKernel::process();
    }
    bool is_identity() const override { return idle; }

    FilterTest& test;
    bool idle = false;
  };

  FilterTest() {
    for (auto& step : steps) filter.add(step = std::make_shared<Step>(*this));
  }

  std::string name_of(const Texture& texture) const {
    if (texture == source) return "source";
    if (texture == destination) return "destination";
    // Work textures are told apart by label alone; one that is neither end nor labelled "ping"
    // counts as "pong".
    return texture->get_desc().label.find("ping") != std::string::npos ? "ping" : "pong";
  }

  /// The route of the steps, once the picture is seen to have arrived.
  std::string run(Filter& chain, bool emplace = false, int width = Image::odd_width) {
    route.clear();
    destination = blank(width, input.height);
    chain.process(source, destination, emplace);
    // Checked on each run, so a chain whose steps are all off must still deliver the picture.
    EXPECT_TRUE(near(download(destination), input.sampled(width, input.height), 1e-5f));
    return route;
  }

  const Image input = Image::noise();
  // Initialized from input, which therefore has to be declared first.
  Texture source = upload(input), destination;
  Filter filter{queue()};
  std::array<std::shared_ptr<Step>, 3> steps;
  std::string route;
};

TEST_F(FilterTest, PassesThePictureAlong) {
  EXPECT_EQ(run(filter), "source>ping ping>pong pong>destination ");
  EXPECT_EQ(run(filter, true), "source>destination destination>destination destination>destination ");
  // With a destination of another width the last step writes to a work texture, and the resized
  // picture reaches the destination outside the recorded steps.
  EXPECT_EQ(run(filter, false, 2 * input.width), "source>ping ping>pong pong>ping ");
}

TEST_F(FilterTest, SkipsStepsThatAreOffOrChangeNothing) {
  EXPECT_TRUE(filter.set_enable(steps[1], false));
  EXPECT_EQ(run(filter), "source>ping ping>destination ");
  steps[2]->idle = true;
  EXPECT_EQ(run(filter), "source>destination ");
  EXPECT_TRUE(filter.set_enable(0, false));
  EXPECT_EQ(run(filter), "");
  EXPECT_EQ(run(filter, true), "");

  EXPECT_FALSE(filter.set_enable(std::make_shared<Step>(*this), true));
  // The valid indices are 0 to 2, so 3 is refused, as is a step that was never added.
  EXPECT_FALSE(filter.set_enable(3, true));
}

TEST_F(FilterTest, RunsAnInnerChainInPlaceAndHoldsNoWorkTextureAfterwards) {
  const auto inner = std::make_shared<Filter>(queue());
  inner->add(steps[0]).add(steps[1]);
  Filter outer(queue());
  outer.add(inner, true, true).add(std::make_shared<Filter>(queue()), true, true).add(steps[2]);

  // The inner chain writes its first step to ping and its second over it. The empty chain leaves
  // the picture in ping too, where the last step finds it.
  EXPECT_EQ(run(outer), "source>ping ping>ping ping>destination ");
  EXPECT_FALSE(inner->get_destination() || steps[1]->get_destination() || steps[2]->get_source());
}

TEST_F(FilterTest, ThrowsWithoutADestination) {
  EXPECT_THROW(filter.process(source, nullptr), std::runtime_error);
  // The error comes before the first step runs.
  EXPECT_EQ(route, "");
}

}  // namespace
}  // namespace velantor::test
