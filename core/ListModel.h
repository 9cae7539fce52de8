#pragma once
// A list box as plain data: sorted lines with an item datum and a selected (or ticked) state,
// a current line and a text colour. The Qt windows draw these models; the logic and the tests
// work on them directly.
//
// Lines stay sorted by their text in the list order of ListOrder.h (Alpha, mike, Zulu); a line
// added with the same text as others (but for letter case) goes after them. Sorting is done
// lazily, so filling a list with ten thousand lines costs one sort, not ten thousand inserts.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

class ListModel {
public:
    enum class Selection {
        Single,   // one selected line, which is the current line (category lists)
        Extended, // any set of selected lines (aircraft lists)
        Ticks,    // a tick box on every line (the trash list)
    };
    enum class Change {
        Lines,     // lines were cleared or added: redraw everything
        Selection, // selected states or the current line changed
        Color,     // the text colour changed
    };

    explicit ListModel(Selection mode = Selection::Single) : mode_(mode) {}
    ListModel(const ListModel&) = delete;
    ListModel& operator=(const ListModel&) = delete;

    Selection Mode() const { return mode_; }

    // All lines removed; no current line.
    void Clear();
    // Makes room for n lines, so that adding them moves no line already there.
    void Reserve(std::size_t n) { lines_.reserve(n); }
    // Inserts a line at its sorted place with its item datum; returns nothing, since the
    // position is only known once the list is sorted (see NewIndex).
    void AddItem(const std::string& text, std::int32_t itemData = 0);
    // Makes this list's lines a copy of other's lines (texts and item data, in their order),
    // none selected and no current line: what clearing it and adding other's lines again gives,
    // without building and sorting them again.
    void CopyLinesFrom(const ListModel& other);
    // The position of the line added last, or -1.
    int NewIndex() const;

    int ListCount() const { return static_cast<int>(lines_.size()); }
    const std::string& Text(int i) const;
    std::int32_t ItemData(int i) const;
    void SetItemData(int i, std::int32_t value);

    // The current line, -1 for none. Setting it on a single-selection list selects that line and
    // raises Click, exactly as a click by the user does. On the other lists it only moves the
    // current line; it selects nothing and raises nothing.
    int ListIndex() const;
    void SetListIndex(int i);

    bool Selected(int i) const;
    void SetSelected(int i, bool selected);
    int SelectedCount() const;

    std::int32_t ForeColor() const { return foreColor_; }
    void SetForeColor(std::int32_t color);

    // Raised by SetListIndex on a single-selection list, and by the window on a user's click.
    std::function<void()> Click;
    // Told of every change, so that a view can redraw; batched inside BeginUpdate/EndUpdate.
    std::function<void(Change)> Changed;

    void BeginUpdate() { ++updateDepth_; }
    void EndUpdate();

    // Runs BeginUpdate/EndUpdate around a scope.
    class UpdateGuard {
    public:
        explicit UpdateGuard(ListModel& list) : list_(list) { list_.BeginUpdate(); }
        ~UpdateGuard() { list_.EndUpdate(); }
        UpdateGuard(const UpdateGuard&) = delete;
        UpdateGuard& operator=(const UpdateGuard&) = delete;

    private:
        ListModel& list_;
    };

private:
    struct Line {
        std::string Text;
        std::size_t KeyStart = 0; // the text folded for sorting, in keys_
        std::size_t KeyLength = 0;
        std::int32_t ItemData = 0;
        std::uint64_t Order = 0; // insertion number, keeps equal texts in the order added
        bool Selected = false;
    };

    // A line in a sort: sixteen bytes of its key from some depth, as numbers, and where it is.
    struct KeyRef {
        std::uint64_t Head;
        std::uint64_t Next;
        std::uint64_t Order;
        std::string_view Key; // in keys_: the lines themselves are not looked at while sorting
        std::size_t Index;    // in lines_
    };

    void Sort() const;
    // Sorts refs whose keys are known to agree before depth.
    void SortRefs(std::vector<KeyRef>::iterator first, std::vector<KeyRef>::iterator last,
                  std::size_t depth) const;
    void Notify(Change change);
    std::string_view KeyOf(const Line& line) const {
        return std::string_view(keys_).substr(line.KeyStart, line.KeyLength);
    }

    Selection mode_;
    mutable std::vector<Line> lines_;
    // The sort keys of all lines, one after the other: one piece of memory instead of one per
    // line, which also keeps the keys together for sorting.
    std::string keys_;
    mutable bool sorted_ = true;
    std::uint64_t lastAdded_ = 0;
    std::uint64_t nextOrder_ = 0;
    static constexpr std::uint64_t kNone = ~std::uint64_t{0};
    std::uint64_t current_ = kNone; // insertion number of the current line
    std::int32_t foreColor_ = 0x00FFFF00;
    int updateDepth_ = 0;
    bool pendingLines_ = false;
    bool pendingSelection_ = false;
};

} // namespace korvane
