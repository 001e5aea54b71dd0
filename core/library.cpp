// Keeps the game library non-empty while its folders fill up.
namespace wm {
int gameLibraryAnchor() {
  return 0;
}
}  // namespace wm
