#include "ListModel.h"

#include "ListOrder.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace korvane {

namespace {

// Eight bytes of a key from offset as one number that orders as the bytes do (missing bytes
// count as 0, below every key byte), so that most comparisons of a sort never reach the texts.
std::uint64_t KeyWord(std::string_view key, std::size_t offset) {
    unsigned char bytes[8] = {};
    if (offset < key.size())
        std::memcpy(bytes, key.data() + offset, std::min<std::size_t>(8, key.size() - offset));
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    if constexpr (std::endian::native == std::endian::little) {
        // The first byte must weigh most: the bytes turned around (one instruction).
        word = ((word & 0x00000000000000FFULL) << 56) | ((word & 0x000000000000FF00ULL) << 40) |
               ((word & 0x0000000000FF0000ULL) << 24) | ((word & 0x00000000FF000000ULL) << 8) |
               ((word & 0x000000FF00000000ULL) >> 8) | ((word & 0x0000FF0000000000ULL) >> 24) |
               ((word & 0x00FF000000000000ULL) >> 40) | ((word & 0xFF00000000000000ULL) >> 56);
    } else if constexpr (std::endian::native != std::endian::big) {
        word = 0;
        for (unsigned char b : bytes)
            word = (word << 8) | b;
    }
    return word;
}

} // namespace

void ListModel::Sort() const {
    if (sorted_)
        return;
    // Sorted as small references and then put in order once, rather than moving whole lines at
    // every step. Equal keys keep the order they were added in, so the order is total and comes
    // out the same whatever the sorting algorithm.
    //
    // The references are sorted by sixteen bytes of the key at a time, as numbers, and by the
    // order added; keys never hold a 0 byte, so keys that end within those bytes are equal
    // exactly when the numbers are. Only the references that share the sixteen bytes with a
    // longer key (the same aircraft in other liveries, the same title twice) are sorted again
    // by the next sixteen: the texts are looked at a few bytes at a time, never compared whole.
    std::vector<KeyRef> refs;
    refs.reserve(lines_.size());
    for (std::size_t i = 0; i < lines_.size(); ++i)
        refs.push_back(KeyRef{0, 0, lines_[i].Order, KeyOf(lines_[i]), i});
    SortRefs(refs.begin(), refs.end(), 0);
    // Position k takes the line at refs[k].Index. The lines move in place, along the cycles of
    // that permutation, each once; a position done is marked by pointing at itself.
    for (std::size_t k = 0; k < refs.size(); ++k) {
        if (refs[k].Index == k)
            continue;
        Line first = std::move(lines_[k]);
        std::size_t at = k;
        while (refs[at].Index != k) {
            const std::size_t from = refs[at].Index;
            lines_[at] = std::move(lines_[from]);
            refs[at].Index = at;
            at = from;
        }
        lines_[at] = std::move(first);
        refs[at].Index = at;
    }
    sorted_ = true;
}

void ListModel::SortRefs(std::vector<KeyRef>::iterator first, std::vector<KeyRef>::iterator last,
                         std::size_t depth) const {
    for (auto ref = first; ref != last; ++ref) {
        ref->Head = KeyWord(ref->Key, depth);
        ref->Next = KeyWord(ref->Key, depth + 8);
    }
    std::sort(first, last, [](const KeyRef& a, const KeyRef& b) {
        if (a.Head != b.Head)
            return a.Head < b.Head;
        if (a.Next != b.Next)
            return a.Next < b.Next;
        return a.Order < b.Order;
    });
    for (auto run = first; run != last;) {
        auto end = run + 1;
        bool longer = run->Key.size() > depth + 16;
        while (end != last && end->Head == run->Head && end->Next == run->Next) {
            longer = longer || end->Key.size() > depth + 16;
            ++end;
        }
        if (end - run > 1 && longer)
            SortRefs(run, end, depth + 16);
        run = end;
    }
}

void ListModel::Notify(Change change) {
    if (updateDepth_ > 0) {
        if (change == Change::Lines)
            pendingLines_ = true;
        else if (change == Change::Selection)
            pendingSelection_ = true;
        else if (Changed)
            Changed(change);
        return;
    }
    if (Changed)
        Changed(change);
}

void ListModel::EndUpdate() {
    if (updateDepth_ == 0 || --updateDepth_ > 0)
        return;
    bool lines = pendingLines_;
    bool selection = pendingSelection_;
    pendingLines_ = pendingSelection_ = false;
    if (lines)
        Notify(Change::Lines);
    else if (selection)
        Notify(Change::Selection);
}

void ListModel::Clear() {
    lines_.clear();
    keys_.clear();
    sorted_ = true;
    current_ = kNone;
    lastAdded_ = kNone;
    Notify(Change::Lines);
}

void ListModel::AddItem(const std::string& text, std::int32_t itemData) {
    Line line;
    line.Text = text;
    line.KeyStart = keys_.size();
    AppendSortKey(keys_, text);
    line.KeyLength = keys_.size() - line.KeyStart;
    line.ItemData = itemData;
    line.Order = nextOrder_++;
    // Appending in order keeps the list sorted when lines arrive sorted; otherwise sort later.
    if (sorted_ && !lines_.empty()) {
        const Line& last = lines_.back();
        if (KeyOf(line) < KeyOf(last))
            sorted_ = false;
    }
    lastAdded_ = line.Order;
    lines_.push_back(std::move(line));
    Notify(Change::Lines);
}

void ListModel::CopyLinesFrom(const ListModel& other) {
    if (&other == this)
        return;
    other.Sort();
    lines_ = other.lines_;
    for (Line& line : lines_)
        line.Selected = false;
    // The lines' keys lie at the same places in the copied buffer.
    keys_ = other.keys_;
    sorted_ = true;
    nextOrder_ = other.nextOrder_;
    lastAdded_ = other.lastAdded_;
    current_ = kNone;
    Notify(Change::Lines);
}

int ListModel::NewIndex() const {
    if (lastAdded_ == kNone)
        return -1;
    Sort();
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].Order == lastAdded_)
            return static_cast<int>(i);
    return -1;
}

const std::string& ListModel::Text(int i) const {
    Sort();
    return lines_.at(static_cast<std::size_t>(i)).Text;
}

std::int32_t ListModel::ItemData(int i) const {
    Sort();
    return lines_.at(static_cast<std::size_t>(i)).ItemData;
}

void ListModel::SetItemData(int i, std::int32_t value) {
    Sort();
    lines_.at(static_cast<std::size_t>(i)).ItemData = value;
}

int ListModel::ListIndex() const {
    if (current_ == kNone)
        return -1;
    Sort();
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].Order == current_)
            return static_cast<int>(i);
    return -1;
}

void ListModel::SetListIndex(int i) {
    Sort();
    if (i < -1 || i >= ListCount())
        throw std::out_of_range("list index out of range");
    current_ = i < 0 ? kNone : lines_[static_cast<std::size_t>(i)].Order;
    if (mode_ == Selection::Single) {
        for (std::size_t k = 0; k < lines_.size(); ++k)
            lines_[k].Selected = static_cast<int>(k) == i;
        Notify(Change::Selection);
        if (i >= 0 && Click)
            Click();
        return;
    }
    Notify(Change::Selection);
}

bool ListModel::Selected(int i) const {
    Sort();
    return lines_.at(static_cast<std::size_t>(i)).Selected;
}

void ListModel::SetSelected(int i, bool selected) {
    Sort();
    auto& line = lines_.at(static_cast<std::size_t>(i));
    if (mode_ == Selection::Single) {
        // One line at a time: selecting a line makes it the current one (without a Click: the
        // window raises Click itself for a user's choice).
        if (selected) {
            for (auto& other : lines_)
                other.Selected = false;
            current_ = line.Order;
        } else if (current_ == line.Order) {
            current_ = kNone;
        }
    }
    if (line.Selected == selected && mode_ != Selection::Single)
        return;
    line.Selected = selected;
    Notify(Change::Selection);
}

int ListModel::SelectedCount() const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [](const Line& l) { return l.Selected; }));
}

void ListModel::SetForeColor(std::int32_t color) {
    if (color == foreColor_)
        return;
    foreColor_ = color;
    Notify(Change::Color);
}

} // namespace korvane
