// The frequency list, the merge loop and the codes it gives. Everything here
// is fixed by the format: another order of the list is another tree.
#include <algorithm>

#include "zup/zup.hpp"

namespace zup {

void FrequencyList::insert(Element e) {
  // The scan: the first element of greater frequency, or the last one.
  const int last = end_ - 1;
  int at = begin_;
  while (at < last && frequency_[at] <= e.frequency) ++at;
  if (at >= last) {
    at = end_++;  // stopped at the last element: after it, whatever its frequency
  } else if (at == begin_ && begin_ > 0) {
    at = --begin_;
  } else {
    std::copy_backward(frequency_.begin() + at, frequency_.begin() + end_, frequency_.begin() + end_ + 1);
    std::copy_backward(node_.begin() + at, node_.begin() + end_, node_.begin() + end_ + 1);
    ++end_;
  }
  frequency_[at] = e.frequency;
  node_[at] = e.node;
}

FrequencyList::Element FrequencyList::pop_front() {
  const Element e = front();
  ++begin_;
  return e;
}

std::vector<uint32_t> FrequencyList::frequencies() const {
  return std::vector<uint32_t>(frequency_.begin() + begin_, frequency_.begin() + end_);
}

CodeTree::CodeTree(const Frequencies& frequencies) {
  FrequencyList list;
  for (int v = 0; v < 256; ++v) {
    if (frequencies[v] != 0) {
      list.insert({frequencies[v], static_cast<int16_t>(v)});
      ++leaves_;
    }
  }
  int merged = 0;
  while (list.size() >= 2) {
    const FrequencyList::Element zero = list.pop_front();
    const FrequencyList::Element one = list.pop_front();
    const int16_t node = static_cast<int16_t>(256 + merged);
    children_[merged++] = {zero.node, one.node};
    // Unsigned: the sum wraps modulo 2^32, as the format defines it.
    list.insert({zero.frequency + one.frequency, node});
  }
  if (!list.empty()) root_ = list.front().node;
}

namespace {

void walk(const CodeTree& tree, int node, Code& path, std::array<Code, 256>& out) {
  if (CodeTree::is_leaf(node)) {
    out[node] = path;
    return;
  }
  const int depth = path.length;
  const uint64_t mask = uint64_t{1} << (63 - depth % 64);
  ++path.length;
  walk(tree, tree.child(node, 0), path, out);
  path.bits[depth / 64] |= mask;
  walk(tree, tree.child(node, 1), path, out);
  path.bits[depth / 64] &= ~mask;
  --path.length;
}

}  // namespace

std::array<Code, 256> CodeTree::codes() const {
  std::array<Code, 256> out{};
  if (root_ == kNone) return out;
  Code path;
  // A tree of 256 leaves is at most 255 deep, so the recursion is bounded.
  walk(*this, root_, path, out);
  return out;
}

std::string Code::text() const {
  std::string out;
  for (int i = 0; i < length; ++i) out.push_back((bits[i / 64] >> (63 - i % 64)) & 1 ? '1' : '0');
  return out;
}

}  // namespace zup
