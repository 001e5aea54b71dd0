#pragma once
// Saves written off the frame. The caller takes the snapshot on the frame (each record's tree as
// the game is at that moment); one worker thread turns the trees into text, deflates, enciphers
// and writes each file durably, in the order the saves were asked for, so a file on disk is never
// older than one written before it. A save asked while another waits to start replaces the waiting
// one (the newer snapshot holds everything the older one did); one asked while another is being
// written waits for it. Outcomes are reported on the main thread.
#include <functional>
#include <string>
#include <vector>

#include "core/json_node.h"

class BackgroundSave {
 public:
  struct File {
    std::string path;
    JSONNode tree;
    // On the main thread once the file is written (ok) or has failed (error says why).
    std::function<void(bool ok, const std::string& error)> done;
  };

  // Queues one save of several files.
  static void save(std::vector<File> files);
  // Blocks until every save asked so far is on disk (or failed), then reports them. Anything
  // that writes, reads or removes the records' files on the frame calls it first.
  static void wait();
  // Reports the saves that have ended, without waiting (the frame loop calls it).
  static void poll();
  // A save is waiting or being written.
  static bool busy();
  // The files of the saves waiting or being written.
  static std::vector<std::string> pendingPaths();

  // The bytes of a record's file: its tree's text, deflated and enciphered.
  static bool encode(const JSONNode& tree, std::string& out, std::string& error);
};
