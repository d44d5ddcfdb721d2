// Keeps the support library non-empty before the fixtures are written.
namespace casita::test { int SupportAnchor() { return 0; } }
