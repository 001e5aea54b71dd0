// The screenshot tool draws the same pictures on every run: a picture that prints the time or draws
// from the generators comes out the same whatever the machine's clock says and whatever ran before.
#include <string>

#include "engine/clock.h"
#include "engine/random.h"
#include "screens_support.h"

namespace {

const Shot& shotNamed(const std::string& name) {
  for (const Shot& s : allShots())
    if (s.name == name) return s;
  throw std::invalid_argument("no picture " + name);
}

class ScreenRepeatTest : public screens::ShotsTest {
 protected:
  // The picture as the tool draws it: straight from its own preparation, nothing set beforehand.
  textfit::Frame draw(const Shot& shot) {
    close();
    auto h = shots::run(shot, "en", home());
    textfit::Frame frame = textfit::captureFrame();
    MyDialog::clearVisibleDialogs(false);
    h.reset();
    return frame;
  }
};

TEST_F(ScreenRepeatTest, APictureIsTheSameWhateverTheClockAndTheGeneratorsWereBefore) {
  // The notes and messages print when each came; the fights list prints when each fight was.
  for (const char* name : {"lists_notes", "lists_messages", "carriage_fights"}) {
    SCOPED_TRACE(name);
    engine::Clock::setFixedUnix(1700000000);
    engine::Random::seed(1);
    const textfit::Frame first = draw(shotNamed(name));
    engine::Clock::setFixedUnix(1900000000);
    engine::Random::seed(2);
    (void)engine::Random::range(0, 100);
    const textfit::Frame second = draw(shotNamed(name));
    ASSERT_EQ(first.width, second.width);
    ASSERT_EQ(first.height, second.height);
    EXPECT_TRUE(first.rgba == second.rgba) << "the picture changed with the clock or the generators";
  }
}

}  // namespace
