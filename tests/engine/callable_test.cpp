/*
 * Checks calling component methods by name. Each window class returns a static table from names to
 * member functions, and callByName looks a name up in the components of an object and passes on an
 * int or a text. The derived table is chained to the base one, so inherited names stay reachable.
 * Calls are recorded in got, which the tests compare together with the number of warnings.
 */
#include "engine/callable.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/testing/harness.h"

using engine::GameObject;

namespace {

class BaseWindow : public engine::Component {
 public:
  std::vector<std::string> got;
  void doClose(int i) { got.push_back("close " + std::to_string(i)); }
  void doRefresh() { got.push_back("refresh"); }
  void onText(const std::string& s) { got.push_back("text " + s); }
  static const engine::CallTableBase* baseTable() {
    // Built on the first call and kept until the program ends, so the pointer handed to the
    // derived table stays valid. The entries may differ in signature: int, nothing or text.
    static const engine::CallTable<BaseWindow> table({
        {"doClose", &BaseWindow::doClose},
        {"doRefresh", &BaseWindow::doRefresh},
        {"onText", &BaseWindow::onText},
    });
    return &table;
  }
  const engine::CallTableBase* callTable() const override { return baseTable(); }
};

class TabWindow : public BaseWindow {
 public:
  void doSelectCarriage(int index) { got.push_back("select " + std::to_string(index)); }
  // Hides the base method and does not override it, since that one is not virtual. Which of the
  // two runs is decided by the table entry.
  void doClose(int i) { got.push_back("tab close " + std::to_string(i)); }
  const engine::CallTableBase* callTable() const override {
    static const engine::CallTable<TabWindow> table(
        baseTable(), {
                         {"doSelectCarriage", &TabWindow::doSelectCarriage},
                         {"doClose", &TabWindow::doClose},  // the derived entry wins
                     });
    return &table;
  }
};

// Lists no methods. Added first in the test below, it shows that the search goes on past such a
// component.
class Silent : public engine::Component {};

class CallByName : public ::testing::Test {
 protected:
  engine::testing::Harness h;
};

TEST_F(CallByName, ReachesEveryListingComponentWithItsArgument) {
  GameObject& o = GameObject::create("Window");
  o.addComponent<Silent>();
  auto& tab = o.addComponent<TabWindow>();
  auto& base = o.addComponent<BaseWindow>();
  struct Case {
    const char* method;
    int arg;
    bool found;
  };
  // One receiver is enough to count as found: only the tab lists doSelectCarriage, yet no warning
  // is due. doRefresh takes no argument, so the 9 is dropped.
  const Case cases[] = {
      {"doSelectCarriage", 3, true},
      {"doClose", 1, true},
      {"doRefresh", 9, true},
      {"dummyClick", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    engine::LogCapture log;
    EXPECT_EQ(engine::callByName(o, c.method, c.arg), c.found);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), c.found ? 0 : 1);
  }
  EXPECT_EQ(tab.got, (std::vector<std::string>{"select 3", "tab close 1", "refresh"}));
  EXPECT_EQ(base.got, (std::vector<std::string>{"close 1", "refresh"}));
}

TEST_F(CallByName, TextCallsAndOptionalReceivers) {
  GameObject& parent = GameObject::create("Scene");
  auto& w = parent.addComponent<BaseWindow>();
  GameObject& child = GameObject::create("Label", &parent);
  engine::LogCapture log;
  EXPECT_TRUE(engine::callByName(parent, "onText", std::string("hi")));
  EXPECT_FALSE(engine::callByName(parent, "doSelectCarriage", std::string("x")));  // int-only member
  EXPECT_FALSE(engine::callByName(child, "DidAutoTranslate", 0, false));
  EXPECT_TRUE(engine::callByNameUpwards(child, "doRefresh", 0));
  // Two calls found no receiver but only one warned: the false passed with DidAutoTranslate keeps
  // that miss quiet. The upward call is found because the search climbs from the empty child to
  // its parent.
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);
  EXPECT_EQ(w.got, (std::vector<std::string>{"text hi", "refresh"}));
}

}  // namespace
