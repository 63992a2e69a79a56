// The game library needs at least one source until its first component lands.
namespace game {}
