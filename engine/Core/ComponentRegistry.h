#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace ds {

// The enabled components of the kinds the systems walk every frame (cameras, renderers,
// projectors, canvases), one list per kind in the order its components were enabled. The
// engine owns it beside its scenes: the lists end with the engine, and the components of one
// engine (one test, one run) never reach the frames of the next.
class ComponentRegistry {
public:
    ComponentRegistry() = default;
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    // The list of kind T; a component adds itself when enabled and leaves when disabled.
    template <typename T>
    std::vector<T*>& Of() {
        std::unique_ptr<ListBase>& list = lists[std::type_index(typeid(T))];
        if (!list)
            list = std::make_unique<List<T>>();
        return static_cast<List<T>&>(*list).items;
    }

private:
    struct ListBase {
        virtual ~ListBase() = default;
    };
    template <typename T>
    struct List : ListBase {
        std::vector<T*> items;
    };

    std::unordered_map<std::type_index, std::unique_ptr<ListBase>> lists;
};

}  // namespace ds
