/*
 * Answers a wait by pushing one keystroke into the machine's keyboard queue, or ends the call
 * under test by throwing once the script or the wait limit runs out.
 */
#include "fake_frontend.h"

#include <memory>

#include "core/rt.h"

void FakeFrontend::WaitForKey() {
  // Recorded before any throw, so the wait that ends the call is kept too: with max_waits 50, the
  // 51st throws.
  screens.push_back(pc::TextScreenUtf8());
  shown.push_back(pc::M().mode);
  if (screens.size() > max_waits) throw RunawayWaits{};
  if (on_wait) on_wait();
  pc::KeyStroke k{'\r', 0};
  if (!keys.empty()) {
    k = keys.front();
    keys.pop_front();
  } else if (out_of_keys == OutOfKeys::kExit) {
    throw ProgramExit{3};
  } else if (out_of_keys == OutOfKeys::kThrow) {
    throw NoMoreKeys{};
  } else if (out_of_keys == OutOfKeys::kRunaway) {
    throw RunawayWaits{};
  }
  pc::M().kbd.queue.push_back(k);
}

void FakeFrontend::PollKeys() {
  ++polls;
  if (on_poll) on_poll();
}

std::vector<std::pair<int, int>> FakeFrontend::Sounded() const {
  std::vector<std::pair<int, int>> out;
  for (const auto& t : tones)
    if (t.first > 0) out.push_back(t);
  return out;
}

FakeFrontend* InstallFakeFrontend() {
  auto fe = std::make_unique<FakeFrontend>();
  // Taken before the move empties fe.
  FakeFrontend* p = fe.get();
  pc::SetFrontend(std::move(fe));
  return p;
}
