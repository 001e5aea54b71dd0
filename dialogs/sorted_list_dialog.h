#pragma once
// The base of the map's list windows (carriages, villages): rows of `dataList` in a sort mode and a
// direction that the preferences keep, the buttons that step them, a jump of the map to the clicked
// row's object, and one pop panel of a row's details that Escape closes before the window. Closing
// clears the map's selection. Rows get no highlight.
#include <algorithm>
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/my_dialog.h"

class MapScene;
class MyPopupPanel;
namespace engine {
class Sprite;
}

class SortedListDialog : public MyDialog {
 public:
  // Where a list keeps its choices and what its modes are called.
  struct SortingSetup {
    int (*storedMode)();
    void (*storeMode)(float);
    bool (*storedReverse)();
    void (*storeReverse)(bool);
    // The text keys of the modes, in mode order; their count is the number of modes.
    std::vector<std::string> modeKeys;
    // The direction arrow's depth scale (the lists were drawn with different ones).
    float arrowDepthScale = 1.0f;
  };

  engine::Ref<engine::GameObject> sortingPanel;
  engine::Ref<engine::GameObject> iconSortDir;
  bool bSortingDirectionReverse = false;

  explicit SortedListDialog(SortingSetup setup) : sortingSetup(std::move(setup)) {}

  using MyDialog::show;
  bool show() override;
  // Reads the stored mode and direction and rebuilds the rows.
  void reset();
  virtual void initDataListBySorting() = 0;
  void updateSortingMode();
  void updateSortingDirection();
  void doSwitchSortMode();
  void doSwitchSortDirection();
  // The clicked row becomes the current one.
  void doClickBlock(int index) override;
  // The map jumps to the clicked row's object and the window hides at once.
  void doNavigate();
  void hideAllPopPanels() override;
  bool processEscapeFunc() override;
  void doClose() override;
  using MyDialog::doClose;
  void highlightBlock(engine::GameObject*) override {}
  void unhighlightBlock(engine::GameObject*) override {}
  void testing1() override;
  const engine::CallTableBase* callTable() const override;

  // The rows without empty entries: in their own order, turned round when reversed, or by `key`
  // (a 64-bit value, so that no difference wraps) highest first, lowest first when reversed; equal
  // keys keep their order.
  template <class T, class Key>
  static std::vector<std::shared_ptr<T>> sortRows(std::vector<std::shared_ptr<T>> list, bool bByKey,
                                                  bool bReverse, Key key) {
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    if (!bByKey) {
      if (bReverse) std::reverse(list.begin(), list.end());
    } else {
      std::stable_sort(list.begin(), list.end(), [&](const auto& a, const auto& b) {
        const int64_t ka = key(*a), kb = key(*b);
        return bReverse ? ka < kb : ka > kb;
      });
    }
    return list;
  }
  static int getBlockIndex(const engine::GameObject* block);
  static void updateLocationButton(engine::GameObject* block, bool bVisible);
  MapScene* mapScene() const;

 protected:
  virtual int sortingIndex() const = 0;
  virtual void setSortingIndex(int mode) = 0;
  // Before the rows are rebuilt for a new mode.
  virtual void willSwitchSortMode() {}
  virtual MyPopupPanel* detailPanel() const = 0;
  // The map's jump to the object of `dataList`[index] (a valid index).
  virtual void focusRow(MapScene& scene, int index) = 0;

  // The row object of `dataList`[index], none when out of range or of another kind.
  template <class T>
  std::shared_ptr<T> rowAt(int index) const {
    if (index < 0 || index >= static_cast<int>(dataList.size())) return nullptr;
    const auto* p = std::any_cast<std::shared_ptr<T>>(&dataList[static_cast<size_t>(index)]);
    return p ? *p : nullptr;
  }
  // The detail panel's list area, emptied, and its row template, hidden; none when the panel or
  // either part is missing.
  struct DetailRows {
    engine::GameObject* display = nullptr;
    engine::GameObject* templ = nullptr;
    engine::Vec2 rowSize;
  };
  std::optional<DetailRows> clearDetailRows() const;
  // The detail panel shown over `count` rows: its empty text when there are none, the list area
  // `height` tall and scrolled to its top.
  void showDetailRows(const DetailRows& rows, int count, float height) const;
  // A row from the template, shown, with its object's sprite and name, that calls back with `index`.
  engine::GameObject* createRow(int index, const std::any& data, std::shared_ptr<engine::Sprite> sprite,
                                const std::string& name);

 private:
  SortingSetup sortingSetup;
};
