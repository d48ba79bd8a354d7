/*
 * Fills the catalogue beans from nlohmann's SAX events. Tables of function pointers, built once
 * for each C++ type from the beans' field macros, tell the untyped handler how to read a scalar,
 * open a nested bean or list, and append to a list. The handler keeps a stack with one frame for
 * each open object or array: a key selects a field in the top frame, and the next value or
 * container goes into that field or into a new list element. Unwanted containers get skip frames,
 * so begin and end events stay paired.
 */
#include "features/wordbook/data/stores/book_catalog_reader.h"

#include "platform/json/bean.h"
#include "platform/json/json_type_error.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace movra::features::wordbook {

namespace {

using CatalogReadJson = platform::Json;
using CatalogReadMode = platform::BeanRead;

// Declared ahead because fields and ops refer to each other.
struct CatalogReadOps;

// One field of a bean: where it sits, its default and how it reads.
struct CatalogReadField
{
    std::string_view key;
    void *(*member)(void *bean);
    void (*reset)(void *member);
    const CatalogReadOps &(*ops)();
    CatalogReadMode mode;
};

// How the reader fills a value of one C++ type.
struct CatalogReadOps
{
    // A scalar or null; false when a lenient read left the value as it was.
    bool (*scalar)(void *target, const CatalogReadJson &value, CatalogReadMode mode);
    // An object or an array begins for the value: the bean or list to fill,
    // with its ops; null when a lenient read skips it.
    void *(*open)(void *target, bool object, CatalogReadMode mode, const CatalogReadOps **opened);
    // Beans: the fields in declared order.
    const std::vector<CatalogReadField> &(*fields)();
    // Lists: a new last element, its removal, the elements' ops.
    void *(*append)(void *list);
    // Needed because an element is appended before its value is read: a lenient read that rejects
    // the value has to take the element out again.
    void (*dropLast)(void *list);
    const CatalogReadOps &(*element)();
};

template<class T>
const CatalogReadOps &catalogReadOpsOf();

template<class T>
const std::vector<CatalogReadField> &catalogReadFieldsOf();

// A field without a JSON key of its own is looked up under its member name.
constexpr std::string_view catalogReadKey(const char *key, const char *member)
{
    return key ? std::string_view(key) : std::string_view(member);
}

// Expands to one table entry and works only where CatalogReadBean names the bean. The captureless
// lambdas become plain function pointers, which cast the untyped pointer back to the exact bean or
// member type; a table used with another type's pointer would break that cast.
#define MOVRA_CATALOG_READ_FIELD_(type, name, ...)                                                                 \
    CatalogReadField{catalogReadKey(CatalogReadBean::name##Field_().key, #name),                                   \
                     [](void *bean) -> void * { return &static_cast<CatalogReadBean *>(bean)->name; },             \
                     [](void *member) { *static_cast<type *>(member) = CatalogReadBean::name##Field_().def; },     \
                     &catalogReadOpsOf<type>, CatalogReadBean::name##Field_().read},

// Specialises the field table for one bean. The bean's own FIELDS macro supplies the rows, so a
// field added there is read here too, in declared order.
#define MOVRA_CATALOG_READ_BEAN_(Bean, FIELDS)                                                                     \
    template<>                                                                                                     \
    const std::vector<CatalogReadField> &catalogReadFieldsOf<Bean>()                                               \
    {                                                                                                              \
        using CatalogReadBean = Bean;                                                                              \
        static const std::vector<CatalogReadField> fields{FIELDS(MOVRA_CATALOG_READ_FIELD_)};                      \
        return fields;                                                                                             \
    }

MOVRA_CATALOG_READ_BEAN_(TextbookEnglishBean, MOVRA_TEXTBOOK_ENGLISH_BEAN_FIELDS)
MOVRA_CATALOG_READ_BEAN_(BookTypeResultBean, MOVRA_BOOK_TYPE_RESULT_BEAN_FIELDS)
MOVRA_CATALOG_READ_BEAN_(BookStageResultBean, MOVRA_BOOK_STAGE_RESULT_BEAN_FIELDS)

#undef MOVRA_CATALOG_READ_BEAN_
#undef MOVRA_CATALOG_READ_FIELD_

template<class T>
bool catalogReadScalar(void *target, const CatalogReadJson &value, CatalogReadMode mode)
{
    // Scalars go through the same reader as the beans' own JSON reading, which keeps conversions
    // and errors alike.
    return platform::bean_detail::readValue(value, *static_cast<T *>(target), mode);
}

// Whether a T is filled from an object (beans) or an array (lists).
template<class T>
bool catalogReadOpens(bool object)
{
    if constexpr (platform::bean_detail::IsList<T>::value)
        return !object;
    else if constexpr (platform::bean_detail::Bean<T>)
        return object;
    else
        return false;
}

template<class T>
void *catalogReadOpen(void *target, bool object, CatalogReadMode mode, const CatalogReadOps **opened)
{
    T &out = *static_cast<T *>(target);
    if constexpr (platform::bean_detail::IsOptional<T>::value) {
        using Inner = typename T::value_type;
        // An optional is filled through its inner type. It is emplaced first so that there is an
        // object to point to, and the inner call then supplies the ops.
        if (catalogReadOpens<Inner>(object)) {
            out.emplace();
            return catalogReadOpen<Inner>(&*out, object, mode, opened);
        }
    } else if (catalogReadOpens<T>(object)) {
        // Starts from a fresh value, so a repeated key replaces the earlier bean or list instead
        // of adding to it.
        out = T{};
        *opened = &catalogReadOpsOf<T>();
        return &out;
    }
    // The wrong kind: the bean reader's own error, or nothing for a lenient read.
    const CatalogReadJson shape = object ? CatalogReadJson::object() : CatalogReadJson::array();
    // The contents have not been parsed yet, so an empty container of the same kind stands in for
    // the value. A null result then tells the handler to skip those contents.
    platform::bean_detail::readValue(shape, out, mode);
    return nullptr;
}

template<class T>
const CatalogReadOps &catalogReadOpsOf()
{
    static_assert(!std::is_same_v<T, CatalogReadJson>, "raw JSON fields are not read by the catalogue reader");
    // Other types' tables are stored as function addresses and not called here, so building one
    // table does not start building another. Pointers for fields or list actions stay null where
    // the type has none; the frame's kind decides which are used.
    static const CatalogReadOps ops = [] {
        CatalogReadOps made{};
        made.scalar = &catalogReadScalar<T>;
        made.open = &catalogReadOpen<T>;
        if constexpr (platform::bean_detail::Bean<T>)
            made.fields = &catalogReadFieldsOf<T>;
        if constexpr (platform::bean_detail::IsList<T>::value) {
            made.append = [](void *list) -> void * {
                auto &items = *static_cast<T *>(list);
                items.emplace_back();
                return &items.back();
            };
            made.dropLast = [](void *list) { static_cast<T *>(list)->pop_back(); };
            made.element = &catalogReadOpsOf<typename T::value_type>;
        }
        return made;
    }();
    return ops;
}

enum class CatalogReadKind { skip, bean, list };

// One open object or array. Built with its defaults it is a skip frame, which has neither target
// nor ops.
struct CatalogReadFrame
{
    CatalogReadKind kind = CatalogReadKind::skip;
    void *target = nullptr;
    const CatalogReadOps *ops = nullptr;
    // Lists: how their elements read.
    CatalogReadMode mode = CatalogReadMode::Strict;
    // Beans: the field of the last key (none for a key the bean lacks) and
    // where the next key is looked for first (keys mostly come in order).
    const CatalogReadField *field = nullptr;
    std::size_t nextField = 0;
    // Lists: the elements begun, dropped ones included.
    std::size_t count = 0;
};

// The parser's events into the stages; a value of a key no bean has is
// skipped whole.
class CatalogReadHandler
{
public:
    explicit CatalogReadHandler(std::vector<BookStageResultBean> &stages) : stages_(stages) {}

    bool null() { return value(CatalogReadJson(nullptr)); }
    bool boolean(bool flag) { return value(CatalogReadJson(flag)); }
    bool number_integer(CatalogReadJson::number_integer_t number) { return value(CatalogReadJson(number)); }
    bool number_unsigned(CatalogReadJson::number_unsigned_t number) { return value(CatalogReadJson(number)); }
    bool number_float(CatalogReadJson::number_float_t number, const CatalogReadJson::string_t &)
    {
        return value(CatalogReadJson(number));
    }
    // The parser hands over its buffer by mutable reference, so the text can be moved out instead
    // of copied.
    bool string(CatalogReadJson::string_t &text) { return value(CatalogReadJson(std::move(text))); }
    bool binary(CatalogReadJson::binary_t &bytes) { return value(CatalogReadJson::binary(std::move(bytes))); }

    bool start_object(std::size_t) { return open(true); }
    bool start_array(std::size_t) { return open(false); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(CatalogReadJson::string_t &name)
    {
        // A key event comes only inside an object, so a frame is present. Within a skip frame the
        // name is ignored.
        CatalogReadFrame &top = frames_.back();
        if (top.kind == CatalogReadKind::bean)
            top.field = findField(top, name);
        return true;
    }

    template<class Exception>
    bool parse_error(std::size_t, const std::string &, const Exception &error)
    {
        // The template keeps the concrete exception type, which a base class parameter would slice
        // away when thrown.
        throw error;
    }

private:
    // Where the next value goes: a bean's field or a list's new element.
    struct Slot
    {
        void *target = nullptr;
        const CatalogReadOps *ops = nullptr;
        CatalogReadMode mode = CatalogReadMode::Strict;
        // Set only for list elements. It points into frames_, so it must be used before another
        // frame is pushed.
        CatalogReadFrame *list = nullptr;
    };

    static const CatalogReadField *findField(CatalogReadFrame &frame, std::string_view name)
    {
        const std::vector<CatalogReadField> &fields = frame.ops->fields();
        for (std::size_t n = 0; n < fields.size(); ++n) {
            // The search starts after the last match and wraps round once. With 3 fields and
            // nextField 3, the first index tried is 3 % 3 = 0. An unknown key costs a full pass
            // and leaves nextField unchanged.
            const std::size_t i = (frame.nextField + n) % fields.size();
            if (fields[i].key == name) {
                frame.nextField = i + 1;
                return &fields[i];
            }
        }
        return nullptr;
    }

    [[noreturn]] void rethrowWithPath(const platform::JsonTypeError &error) const
    {
        // Walks from the innermost frame outwards, putting each step in front of the path. An
        // error at autoId in the second type of the first stage gathers "autoId", "[1]",
        // "bookTypeList" and "[0]" in that order. The subtraction cannot wrap, as nextSlot has
        // already counted the element in each list on the way.
        platform::JsonTypeError located = error;
        for (auto it = frames_.rbegin(); it != frames_.rend(); ++it) {
            if (it->kind == CatalogReadKind::bean && it->field)
                located = located.inside(std::string(it->field->key));
            else if (it->kind == CatalogReadKind::list)
                located = located.inside("[" + std::to_string(it->count - 1) + "]");
        }
        throw located;
    }

    // The slot of the next value, or none when it is skipped.
    std::optional<Slot> nextSlot()
    {
        CatalogReadFrame &top = frames_.back();
        if (top.kind == CatalogReadKind::bean) {
            if (!top.field)
                return std::nullopt;
            return Slot{top.field->member(top.target), &top.field->ops(), top.field->mode, nullptr};
        }
        if (top.kind == CatalogReadKind::list) {
            // Counted even if the element is dropped later, so the index in an error path is the
            // position in the text and not in the filled list.
            ++top.count;
            return Slot{top.ops->append(top.target), &top.ops->element(), top.mode, &top};
        }
        return std::nullopt;
    }

    bool value(const CatalogReadJson &value)
    {
        if (frames_.empty())
            throw platform::JsonTypeError(std::string("expected a list of stages, got ") + value.type_name());
        CatalogReadFrame &top = frames_.back();
        // Null for a known field restores its default, also after an earlier value under the same
        // key. Null as a list element goes on to the scalar read under the list's mode.
        if (top.kind == CatalogReadKind::bean && top.field && value.is_null()) {
            top.field->reset(top.field->member(top.target));
            return true;
        }
        const std::optional<Slot> slot = nextSlot();
        if (!slot)
            return true;
        bool kept = false;
        try {
            kept = slot->ops->scalar(slot->target, value, slot->mode);
        } catch (const platform::JsonTypeError &error) {
            rethrowWithPath(error);
        }
        // Only list elements are undone; a bean's field simply keeps what it held.
        if (!kept && slot->list)
            slot->list->ops->dropLast(slot->list->target);
        return true;
    }

    bool open(bool object)
    {
        if (frames_.empty()) {
            if (object)
                throw platform::JsonTypeError("expected a list of stages, got object");
            // The outermost list keeps the strict mode of a default frame, so a stage of the wrong
            // kind is an error.
            frames_.push_back({.kind = CatalogReadKind::list,
                               .target = &stages_,
                               .ops = &catalogReadOpsOf<std::vector<BookStageResultBean>>()});
            return true;
        }
        const std::optional<Slot> slot = nextSlot();
        if (!slot) {
            // Containers inside a skipped one get frames as well. For an unknown key holding
            // {"y":[1]}, two skip frames are pushed and the two end events pop them.
            frames_.push_back({});
            return true;
        }
        const CatalogReadOps *opened = nullptr;
        void *inner = nullptr;
        try {
            inner = slot->ops->open(slot->target, object, slot->mode, &opened);
        } catch (const platform::JsonTypeError &error) {
            rethrowWithPath(error);
        }
        if (!inner) {
            if (slot->list)
                slot->list->ops->dropLast(slot->list->target);
            frames_.push_back({});
            return true;
        }
        // The new frame inherits the field's mode, so the elements of a lenient list are read
        // leniently too.
        frames_.push_back({.kind = object ? CatalogReadKind::bean : CatalogReadKind::list,
                           .target = inner,
                           .ops = opened,
                           .mode = slot->mode});
        return true;
    }

    bool close()
    {
        frames_.pop_back();
        return true;
    }

    std::vector<BookStageResultBean> &stages_;
    // Outermost first. A target may point at the last element of a list; it stays valid because
    // that list cannot grow until the element's frame is popped.
    std::vector<CatalogReadFrame> frames_;
};

} // namespace

std::vector<BookStageResultBean> BookCatalogReader::read(std::string_view text)
{
    std::vector<BookStageResultBean> stages;
    CatalogReadHandler handler(stages);
    // The handler's events return true or throw, so the parser's result tells nothing more.
    static_cast<void>(CatalogReadJson::sax_parse(text.begin(), text.end(), &handler));
    return stages;
}

} // namespace movra::features::wordbook
