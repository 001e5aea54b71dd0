// The map's geometry: cells and world points, the camera's bounds, moves and zoom, the fog and its
// record, the terrain of a cell and routes between cells.
#include <algorithm>
#include <cmath>

#include "core/my_utils.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/tilemap_renderer.h"
#include "engine/tilemap.h"
#include "engine/ui/graphic.h"
#include "framework/alert_dialog.h"
#include "framework/camera_follow.h"
#include "framework/my_button.h"
#include "scenes/map/carriage_view.h"
#include "scenes/map/map_scene.h"
#include "scenes/map/map_village_view.h"
#include "world/carriage.h"
#include "world/game_data.h"
#include "world/game_manager.h"
#include "world/map_data.h"
#include "world/temp_data.h"
#include "world/village.h"

namespace {
engine::Camera* mainCamera() {
  return engine::Camera::main();
}

// The terrain's integer value is the index, so the names must stand in the order of those values
// and the bound 13 must match their count. Anything outside 0 to 12, such as the -1 of an unknown
// terrain, gives "None" instead of reading past the table.
const char* terrainName(int t) {
  static const char* kNames[] = {"Water",   "Lava",  "Plain",  "Grass", "Forest", "Dry_Forest", "Wasteland",
                                 "Wetland", "Swamp", "Desert", "Hill",  "Rocky",  "Mountain"};
  return t >= 0 && t < 13 ? kNames[t] : "None";
}
}  // namespace

// Gives null both when the renderer is gone and when it holds no map; callers test for it and then
// use default sizes or do nothing.
engine::TileMap* MapScene::map() const {
  engine::TilemapRenderer* r = tileMap.get();
  return r && r->map ? r->map.get() : nullptr;
}

// --- Cells ---

engine::Vec2 MapScene::getGridPos(Cell cell) const {
  // Rows count downwards while world y grows upwards, hence the minus; half a cell is added to
  // reach the cell's centre. With a cell size of 1, cell (2, 3) lies at (2.5, -3.5).
  const float s = map() ? map()->cellSize() : engine::TileMap::kDefaultCellSize;
  return {s * static_cast<float>(cell.x) + s / 2.0f, -(s * static_cast<float>(cell.y) + s / 2.0f)};
}

Cell MapScene::getGridAxis(engine::Vec2 pos) const {
  const float s = map() ? map()->cellSize() : engine::TileMap::kDefaultCellSize;
  // Undoes getGridPos for points on the map: the casts drop the fraction, so with a cell size of 1
  // the point (2.5, -3.5) gives cell (2, 3) again.
  return {static_cast<int>(pos.x / s), static_cast<int>(-pos.y / s)};
}

engine::Vec2 MapScene::getMapSize() const {
  engine::TileMap* m = map();
  // Without a map, a square of MAP_SIDE default cells stands in, so the camera's bounds still get
  // an extent.
  if (!m) return {MAP_SIDE * engine::TileMap::kDefaultCellSize, MAP_SIDE * engine::TileMap::kDefaultCellSize};
  return {m->cellSize() * static_cast<float>(m->width()), m->cellSize() * static_cast<float>(m->height())};
}

// --- Camera ---

void MapScene::initCameraBoundary() {
  SmoothCamera2D* cam = getSmoothCamera();
  if (!cam) return;
  engine::Vec3 origin;
  if (engine::GameObject* c = mapContainer.get()) origin = c->position();
  const engine::Vec2 size = getMapSize();
  const float top = GameManager::getGeneralToolbarHeight() * MyUtils::getPixelRatio();
  // The origin is the map's top left corner, so the map extends to the right and downwards from
  // it. The upper bound is raised by the toolbar's scaled height, which leaves room above the
  // first row. A 100 by 80 map at (0, 0) gives x from 0 to 100 and y from -80 to that height.
  cam->minX = origin.x;
  cam->maxX = origin.x + size.x;
  cam->minY = origin.y - size.y;
  cam->maxY = origin.y + top;
}

float MapScene::getCameraSize() const {
  engine::Camera* cam = mainCamera();
  return cam ? cam->orthographicSize : defaultCameraSize;
}

// Zoom changes go through here because the village views are fitted to the camera size; setting
// orthographicSize directly would leave them at the old zoom.
void MapScene::setCameraSize(float size) {
  if (engine::Camera* cam = mainCamera()) cam->orthographicSize = size;
  fitVillagesToZoom();
}

void MapScene::fitVillagesToZoom() {
  const float size = getCameraSize();
  const float h = static_cast<float>(engine::Display::height());
  for (auto& v : villageList)
    if (MapVillageView* vv = v.get()) vv->fitToZoom(size, h);
}

// The largest orthographic size whose view still fits inside the camera's bounds. The size is half
// the view's height, so both limits are halved, and the width is first turned into a height by the
// aspect. Bounds 100 wide and 80 high with an aspect of 2 give 40 by height and 25 by width, so
// 25.
float MapScene::getMaxFittingCameraSize() const {
  SmoothCamera2D* cam = const_cast<MapScene*>(this)->getSmoothCamera();
  engine::Camera* c = mainCamera();
  // With no camera to measure, the large value acts as no limit, so zoomOut is then held by its
  // own maximum.
  if (!cam || !c) return 9999.0f;
  const engine::Vec2 view = c->worldSize();
  const float aspect = view.y > 0.0f ? view.x / view.y : 1.0f;
  const float byHeight = (cam->maxY - cam->minY) / 2.0f;
  const float byWidth = aspect > 0.0f ? (cam->maxX - cam->minX) / (2.0f * aspect) : byHeight;
  return std::min(byHeight, byWidth);
}

void MapScene::moveCameraToAxis(Cell cell) {
  moveCamera(getGridPos(cell));
}

// Takes a village number that starts at 1, while getVillage counts from 0. A number below 1, an
// unknown village and one not yet visited are all refused with false, and the camera stays where
// it is.
bool MapScene::moveCameraToVillage(int villageIdx) {
  std::shared_ptr<GameData> gd = GameData::Instance;
  std::shared_ptr<Village> v = gd && villageIdx >= 1 ? gd->getVillage(villageIdx - 1) : nullptr;
  if (!v || !v->bVisited) {
    logWarning("the village is not visisted yet: " + std::to_string(villageIdx));
    return false;
  }
  moveCamera(v->getPosition());
  return true;
}

// Leaves the zoomed-out mode in one go: size, position, scroll speed and flag are set together,
// since the menus and the info panels depend on the flag and must agree with what the camera
// shows.
void MapScene::focusPos(engine::Vec2 pos) {
  setCameraSize(DEFAULT_CAMERA_SIZE);
  if (SmoothCamera2D* cam = getSmoothCamera()) cam->setPosition(pos);
  cameraScrollSpeed = DEFAULT_CAMERA_SCROLL_SPEED;
  bZoomOutMode = false;
}

// Goes by the view's position and, unlike moveCameraToVillage, does not ask whether the village
// was visited.
void MapScene::focusVillage(const std::shared_ptr<Village>& v) {
  if (!v) return;
  if (MapVillageView* vv = getVillageView(v->index - 1)) moveCamera(vv->position());
}

void MapScene::focusCarriage(const std::shared_ptr<Carriage>& cr) {
  if (!cr) return;
  // Carriages are matched by guid and not by pointer, so another object describing the same
  // carriage finds its view as well. Without a match the camera does not move.
  for (auto& c : carriageList)
    if (CarriageView* cv = c.get(); cv && cv->dataobj && cv->dataobj->guid() == cr->guid()) {
      moveCamera(cv->position());
      return;
    }
}

void MapScene::makeCameraFollowCarriage(CarriageView* cv) {
  followingCarriage = engine::Ref<CarriageView>(cv);
  if (SmoothCamera2D* cam = getSmoothCamera(); cam && cv) cam->setTargetObject(&cv->gameObject());
}

void MapScene::makeCameraUnfollow() {
  followingCarriage.reset();
  if (SmoothCamera2D* cam = getSmoothCamera()) cam->clearTargetObject();
}

void MapScene::didShiftCamera() {
  BaseScene::didShiftCamera();
  // A shift ends the following, otherwise the camera would stay tied to a carriage the player has
  // just moved away from.
  makeCameraUnfollow();
}

// --- Zoom ---

void MapScene::didMouseScrollWheel(bool bForward) {
  MyScene::didMouseScrollWheel(bForward);
  if (bForward)
    zoomIn(DEFAULT_CAMERA_SIZE);
  else
    zoomOut(32.0f);
  // Read back from the real size, because zoomOut may have refused the step. The mode begins above
  // size 4: at 4 the test is 2 > 2 and fails, at 8 it is 4 > 2 and holds.
  bZoomOutMode = getCameraSize() * 0.5f > 2.0f;
  if (bZoomOutMode) {
    // didSelectVillage and didSelectCarriage open no menu while zoomed out, so one that is still
    // up is closed here too.
    if (MyPopupPanel* p = popMenu.get(); p && p->gameObject().activeInHierarchy()) p->hide(true);
    tip("S_POPMSG_DOULBE_CLICK_MAP_FOCUS", 1, 10);
  }
}

void MapScene::didPinch(float diff) {
  MyScene::didPinch(diff);
  // A difference within the threshold either way changes no size, so small finger movements do not
  // zoom. The limit of 12 is tested before the step: from 8 a pinch still goes to 16 if the map is
  // large enough, and the next one is refused.
  if (diff > PINCH_THRESHOLD)
    zoomOut(12.0f);
  else if (diff < -PINCH_THRESHOLD)
    zoomIn(DEFAULT_CAMERA_SIZE);
  bZoomOutMode = getCameraSize() * 0.5f > 2.0f;
  if (bZoomOutMode) {
    if (MyPopupPanel* p = popMenu.get(); p && p->gameObject().activeInHierarchy()) p->hide(true);
    tip("S_POPMSG_DOULBE_CLICK_MAP_FOCUS", 3, 10);
  }
}

// Halves the camera size but stops at min: with a min of 4, size 6 gives 4 and not 3. The open
// menus and the selection are dropped even when the size is already at the limit.
void MapScene::zoomIn(float min) {
  hideUIs(false);
  const float size = getCameraSize();
  if (size <= min) return;
  setCameraSize(std::max(min, size * 0.5f));
  if (SmoothCamera2D* cam = getSmoothCamera()) cam->setPosition(cam->position());
  // Takes back the one step of speed that zoomOut adds, and does not fall below the default speed.
  cameraScrollSpeed = std::max(DEFAULT_CAMERA_SCROLL_SPEED, cameraScrollSpeed - DEFAULT_CAMERA_SCROLL_SPEED);
}

void MapScene::zoomOut(float max) {
  hideUIs(false);
  const float size = getCameraSize();
  if (size >= max) return;
  // A step whose view would reach past the map is not taken.
  if (size * 2.0f > getMaxFittingCameraSize()) return;
  setCameraSize(size * 2.0f);
  if (SmoothCamera2D* cam = getSmoothCamera()) cam->setPosition(cam->position());
  // The speed grows by one default step for each doubling, so two steps out from the default
  // scroll three times as fast.
  cameraScrollSpeed += DEFAULT_CAMERA_SCROLL_SPEED;
}

void MapScene::didDoubleClick(engine::Vec3 mousePos) {
  MyScene::didDoubleClick(mousePos);
  if (bZoomOutMode) focusPos({mousePos.x, mousePos.y});
}

void MapScene::doSwitchZoomInOutMode() {
  bZoomOutMode = !bZoomOutMode;
  // The wanted size is cut to what fits the map, but not below the default. With a default of 5, a
  // wanted 20 and a fit of 12 the result is 12; with a fit of 3 it is 5.
  const float wanted = bZoomOutMode ? defaultCameraSize * ZOOM_OUT_FACOTR : defaultCameraSize;
  setCameraSize(std::min(wanted, std::max(defaultCameraSize, getMaxFittingCameraSize())));
  if (SmoothCamera2D* cam = getSmoothCamera()) cam->setPosition(cam->position());
  cameraScrollSpeed = bZoomOutMode ? DEFAULT_CAMERA_SCROLL_SPEED * 3.0f : DEFAULT_CAMERA_SCROLL_SPEED;
  if (MyButton* b = btnZoomInOut.get())
    if (engine::GameObject* img = b->gameObject().findChild("Image"))
      if (auto* image = img->getComponent<engine::Image>())
        image->sprite = MyUtils::getSpriteFromSheet(bZoomOutMode ? "icon_zoom_in" : "icon_zoom_out");
}

// --- Fog ---

void MapScene::removeFogAt(Cell cell) {
  // Once all villages are visited the fog is left alone, here and in the overload that does the
  // uncovering.
  if (TempData* td = TempData::Instance(); td && td->bHasVisitedAllVillages) return;
  removeFogAt(getGridPos(cell), true);
}

void MapScene::removeFogAt(engine::Vec2 pos, bool bFade) {
  if (TempData* td = TempData::Instance(); td && td->bHasVisitedAllVillages) return;
  if (engine::TileMap* m = map()) m->uncoverFog(getGridAxis(pos), SIGHT_RADIUS, bFade);
}

// Goes through the world position on purpose of sharing one path: the cell's centre maps back to
// the same cell, and the check for visited villages applies here too.
void MapScene::removeFogAt(Cell axis, bool bFade) {
  removeFogAt(getGridPos(axis), bFade);
}

// The number starts at 1, and an unknown village does nothing. There is no test for a visited
// village, since revealing one is how it first comes into sight.
void MapScene::revealVillage(int villageIdx, bool bUpdateCameraPos) {
  std::shared_ptr<GameData> gd = GameData::Instance;
  std::shared_ptr<Village> v = gd && villageIdx >= 1 ? gd->getVillage(villageIdx - 1) : nullptr;
  if (!v) return;
  if (bUpdateCameraPos) moveCamera(v->getPosition());
  removeFogAt(v->coordinate);
}

void MapScene::revealFullMap() {
  // The flag makes saveMapData skip unforced saves, so the opened fog does not replace the
  // player's own record. It is set even if there is no map to uncover.
  if (GameData::Instance) GameData::Instance->bHasRevealFullMap = true;
  engine::TileMap* m = map();
  if (!m) return;
  // The map is opened as wide circles around the village views, at once and without a fade, not
  // cell by cell.
  for (auto& v : villageList)
    if (MapVillageView* vv = v.get()) m->uncoverFog(getGridAxis(vv->position()), FULL_SIGHT_RADIUS, false);
}

void MapScene::clearFog() {
  log("clearFog!!");
  // Dropping the flag lets saveMapData record the fog again.
  if (GameData::Instance) GameData::Instance->bHasRevealFullMap = false;
  if (engine::TileMap* m = map())
    m->coverAllFog();
  else
    logWarning("there is no tile map!");
}

void MapScene::hideFog() {
  // Hides the drawing of the fog without uncovering cells, so showFog brings back the same fog.
  if (engine::TileMap* m = map()) m->fogVisible = false;
}

void MapScene::showFog() {
  if (engine::TileMap* m = map()) m->fogVisible = true;
}

// Stores the map as XML under the name from getMapDataName. bForce passes both the full-reveal
// check and the editor check, but a missing map or missing MapData still ends the call with a
// warning.
void MapScene::saveMapData(bool bForce) {
  if (GameData::Instance && GameData::Instance->bHasRevealFullMap && !bForce) return;
  if (MyUtils::isEditorBuild() && !bForce) {
    log("In editor mode, don't save map data!");
    return;
  }
  engine::TileMap* m = map();
  if (!m || !MapData::Instance) {
    logWarning("there is no tile map or map data!");
    return;
  }
  MapData::Instance->setData(getMapDataName(), m->toXml());
}

// --- Terrain and paths ---

const engine::Tile* MapScene::getTile(Cell cell, int layer) const {
  engine::TileMap* m = map();
  return m ? m->tileAt(layer, cell) : nullptr;
}

bool MapScene::checkCollision(Cell cell) const {
  engine::TileMap* m = map();
  // Off the map is never a place to go.
  if (!m || !m->inside(cell)) return true;
  if (m->isBlocked(cell)) return true;
  // Only the ground tile is asked for water here; an overlay can block a cell through isBlocked,
  // but not through its terrain.
  const engine::Tile* g = getTile(cell, 0);
  return g &&
         getTerrainByMappedIdx(g->mappedIndex, NO_OVERLAY_INDEX) == static_cast<int>(Const::Terrain::Water);
}

int MapScene::getTerrainByMappedIdx(int groundMappedIdx, int overlayMappedIdx) {
  using T = Const::Terrain;
  auto v = [](T t) { return static_cast<int>(t); };
  // The overlay decides first, and the ground counts only when there is no overlay. Ground 32
  // alone is Plain, while the same ground under overlay 36 is Forest. An overlay index not listed
  // gives -1 and does not fall back to the ground, so new tiles must be added here.
  switch (overlayMappedIdx) {
    case 8:
      return v(T::Water);
    case 33:
      return v(T::Grass);
    case 36:
    case 52:
      return v(T::Forest);
    case 38:
    case 46:
      return v(T::Hill);
    case 39:
    case 47:
      return v(T::Mountain);
    case 41:
      return v(T::Wasteland);
    case 44:
      return v(T::Dry_Forest);
    case 49:
      return v(T::Desert);
    case 51:
      return v(T::Lava);
    case 55:
      return v(T::Rocky);
    case NO_OVERLAY_INDEX:
      switch (groundMappedIdx) {
        case 0:
          return v(T::Water);
        case 4:
        case 7:
          return v(T::Swamp);
        case 12:
          return v(T::Lava);
        case 32:
          return v(T::Plain);
        case 40:
          return v(T::Wasteland);
        case 48:
          return v(T::Desert);
        case 50:
          return v(T::Wetland);
        default:
          return -1;
      }
    default:
      return -1;
  }
}

int MapScene::getCellTerrain(Cell cell, bool bShowLog) const {
  const engine::Tile* g = getTile(cell, 0);
  const engine::Tile* o = getTile(cell, 1);
  const engine::Tile* o2 = getTile(cell, 2);
  const int t = getTerrainByMappedIdx(g ? g->mappedIndex : -1, o ? o->mappedIndex : -1);
  // An unknown terrain is logged even when no log was asked for, so an unlisted tile shows up. The
  // second overlay appears in that line but has no part in the result.
  if (t == -1 || bShowLog) {
    const std::string line = std::string(">>>>> terrain: ") + terrainName(t) + ", axis: " + cellText(cell) +
                             ", tile: " + std::to_string(g ? g->index : -1) +
                             ", overlay: " + std::to_string(o ? o->index : -1) +
                             ", overlay2: " + std::to_string(o2 ? o2->index : -1);
    if (t == -1)
      MyUtils::logRed(line);
    else
      MyUtils::logOrange(line);
  }
  return t;
}

void MapScene::findPath(Cell startAxis, Cell endAxis, std::vector<Cell>& outPath) {
  engine::TileMap* m = map();
  // An empty path stands for no map, no route and a start that equals the end. Clearing matters
  // because the caller's vector may still hold an earlier route.
  if (!m || startAxis == endAxis || !m->findPath(startAxis, endAxis, outPath)) outPath.clear();
}

std::vector<Cell> MapScene::findPath(Cell startAxis, Cell endAxis) {
  findPath(startAxis, endAxis, _pathBuffer);
  // The buffer is reused between searches, while the caller gets a copy that the next search does
  // not change.
  return _pathBuffer;
}

std::vector<Cell> MapScene::findPath(engine::Vec2 startPos, engine::Vec2 endPos) {
  return findPath(getGridAxis(startPos), getGridAxis(endPos));
}

// --- Screen ---

MyRect MapScene::getCurrScreenRect() {
  const engine::Vec3 c = MyUtils::getCameraCenter(mainCamera());
  // The rectangle starts at its lower left corner. A centre of (10, -5) and a world size of 8 by 6
  // give (6, -8, 8, 6).
  return {c.x - worldSize.x / 2.0f, c.y - worldSize.y / 2.0f, worldSize.x, worldSize.y};
}

std::vector<MapObject*> MapScene::getAllVillagesAndCarriages() {
  std::vector<MapObject*> list;
  for (auto& v : villageList)
    if (v) list.push_back(v.get());
  for (auto& c : carriageList)
    if (c) list.push_back(c.get());
  return list;
}

std::vector<MapObject*> MapScene::getCarriagesAndVillagesInScreen() {
  const MyRect r = getCurrScreenRect();
  std::vector<MapObject*> list;
  for (MapObject* o : getAllVillagesAndCarriages())
    if (r.contains(o->position())) list.push_back(o);
  return list;
}

void MapScene::showMoreInfo(MyButton* btn) {
  if (bZoomOutMode) return;
  if (MyPopupPanel* p = popMenu.get(); p && p->gameObject().activeInHierarchy()) p->hide(true);
  BaseScene::showMoreInfo(btn);
  for (MapObject* o : getCarriagesAndVillagesInScreen()) o->showInfoPanel();
}

void MapScene::hideMoreInfo(MyButton* btn) {
  if (bZoomOutMode) return;
  BaseScene::hideMoreInfo(btn);
  // Hides the panels of all objects, not just those in view, because a carriage or the camera may
  // have moved since showMoreInfo opened them.
  for (MapObject* o : getAllVillagesAndCarriages()) o->hideInfoPanel();
}
