# The layers of src/, lowest first. Files of a layer may include their own layer and the
# layers before it, never one after it: a lower layer announces what happened and a higher
# one listens. The game's libraries follow this order (one per layer, each linking the one
# before it), and tests/layering/check_includes.cmake checks every include against it.
set(SPYGLASS_LAYERS platform records state ads services play screens daily scenes app)
# The SDL adapters are the engine layer's own: nothing outside src/platform/ includes them.
set(SPYGLASS_PRIVATE_FOLDERS platform/sdl)
