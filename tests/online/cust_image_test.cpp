// Player pictures come from the server's picture store; the caller learns what was asked for and
// what arrived.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "online/game_manager_account.h"
#include "online_test_support.h"

namespace {

// The server has a single picture, number 1 of player 12. Player 13 has no route and gets the
// library's 404, which is the failing case.
TEST(CustImage, TheDownloadedPictureOrItsFailureReachesTheCallerWithWhatWasAsked) {
  const std::string png =
      std::filesystem::temp_directory_path() / ("wm_cust_" + std::to_string(getpid()) + ".png");
  // Writes 4 by 4 pixels of four bytes each, 64 bytes in all, and reads the file back, so the
  // server sends a real PNG that the client can decode.
  ASSERT_TRUE(engine::Texture::savePng(png, 4, 4, std::vector<uint8_t>(4 * 4 * 4, 200)));
  std::ifstream in(png, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(png);

  httplib::Server server;
  server.set_tcp_nodelay(true);
  server.Get("/game/static/upload_cust_img/12/idle/1.png",
             [&](const httplib::Request&, httplib::Response& res) { res.set_content(bytes, "image/png"); });
  const int port = server.bind_to_any_port("127.0.0.1");
  ASSERT_GT(port, 0);
  // The port is bound before the thread starts, so it is known and connections can queue even if
  // the thread runs late.
  std::thread thread([&] { server.listen_after_bind(); });

  {
    // The inner scope ends the world, and with it the client's requests, before the server is
    // stopped.
    online_testing::OnlineWorld world;
    ConnManager::setServerRoot("http://127.0.0.1:" + std::to_string(port));
    struct Case {
      int pkey;
      bool found;
    };
    for (const Case c : {Case{12, true}, Case{13, false}}) {
      bool answered = false;
      std::shared_ptr<engine::Sprite> sprite;
      std::string url;
      int pkey = 0, index = 0;
      GameManagerAccount::loadRemoteCustDisplayImage(
          c.pkey, [&](const Dictionary<std::string, std::any>& info) {
            answered = true;
            url = std::any_cast<std::string>(info.find("url")->second);
            pkey = std::any_cast<int>(info.find("pkey")->second);
            index = std::any_cast<int>(info.find("index")->second);
            // The cast needs the exact type and throws otherwise, so a failed download must still
            // carry a sprite entry, holding an empty pointer.
            sprite = std::any_cast<std::shared_ptr<engine::Sprite>>(info.find("sprite")->second);
          });
      // At most 400 frames of 0.02 s, which is 8 s of stepped time.
      for (int i = 0; i < 400 && !answered; ++i) {
        engine::Http::waitForActivity(5);
        world.step(0.02);
      }
      ASSERT_TRUE(answered) << c.pkey;
      EXPECT_EQ(url, GameManagerAccount::getRemoteCustDisplayImageUrl(c.pkey));
      EXPECT_EQ(pkey, c.pkey);
      EXPECT_EQ(index, 1);
      EXPECT_EQ(static_cast<bool>(sprite), c.found) << c.pkey;
    }
  }
  server.stop();
  thread.join();
}

}  // namespace
