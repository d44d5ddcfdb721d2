// Anchor of the game library, so that it exists before any behaviour is written.
namespace casita { int GameLibraryAnchor() { return 0; } }
