/*
 * Checks that a notification's listener list may change while it is being delivered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Notification.h"

using namespace engine;

TEST(Notification, ListenersMayLeaveAndJoinWhileItIsDelivered) {
  Notification<int> n;
  std::vector<std::string> calls;
  ListenerToken second = 0, third = 0;
  // The first listener removes itself and the second, and adds a fourth.
  ListenerToken first = 0;
  // The tokens are captured by reference because they are assigned after this lambda is made; it
  // reads them when it is called.
  first = n.Subscribe([&](int v) {
    calls.push_back("first " + std::to_string(v));
    n.Unsubscribe(first);
    n.Unsubscribe(second);
    n.Subscribe([&](int w) { calls.push_back("fourth " + std::to_string(w)); });
  });
  second = n.Subscribe([&](int v) { calls.push_back("second " + std::to_string(v)); });
  third = n.Subscribe([&](int v) { calls.push_back("third " + std::to_string(v)); });

  // The second listener is skipped although it was subscribed when delivery began, and the fourth
  // waits for the next Notify.
  n.Notify(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "third 1"}));
  EXPECT_EQ(n.size(), 2u);

  calls.clear();
  n.Notify(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"third 2", "fourth 2"}));

  n.Unsubscribe(third);
  calls.clear();
  n.Notify(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"fourth 3"}));
}
