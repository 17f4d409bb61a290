#pragma once
// A patch's module bytes with helpers to lay out slots and apply transactions in tests.

#include "patch/init.h"
#include "patch/random.h"
#include "patch/slots.h"
#include "patch/transaction.h"

#include <cstring>
#include <vector>

struct patch_model_fixture {
    unsigned char p[synth_metapatch_module_bytes] = {};

    patch_model_fixture() { synth_metapatch_init(p); }

    unsigned char* slot(uint8_t section, uint8_t m) { return synth_patch_slot(p, section, m); }
    const unsigned char* slot(uint8_t section, uint8_t m) const { return synth_patch_slot(p, section, m); }
    unsigned char& byte(uint8_t section, uint8_t m, uint8_t param) { return slot(section, m)[param]; }

    // Puts a module type with its defaults into a typed slot, bypassing transactions.
    void put(uint8_t section, uint8_t m, uint8_t type) { synth_metapatch_init_slot(p, section, m, type); }

    // Writes an assigned mapping slot directly.
    void map(uint8_t m, uint8_t source, uint8_t destination_module, uint8_t destination_param,
             uint8_t sidechain = synth_patch_source_none)
    {
        unsigned char* bytes = slot(mappings, m);
        bytes[synth_patch_mapping_source] = source;
        bytes[synth_patch_mapping_destination_module] = destination_module;
        bytes[synth_patch_mapping_destination_param] = destination_param;
        bytes[synth_patch_mapping_sidechain] = sidechain;
    }

    synth_patch_update_t apply(const synth_patch_transaction_t& t)
    {
        synth_patch_update_t update;
        synth_patch_transaction_process(p, &t, 1, update);
        return update;
    }

    // A callback that applies each transaction and records it.
    struct recorder {
        patch_model_fixture* fixture;
        std::vector<synth_patch_transaction_t>* log;
        size_t limit = SIZE_MAX;
        bool operator()(const synth_patch_transaction_t& t) const
        {
            if (log->size() >= limit)
                return false;
            log->push_back(t);
            fixture->apply(t);
            return true;
        }
    };
};

inline uint8_t module_index(uint8_t section, uint8_t slot)
{
    return synth_metapatch.module_index[section][slot];
}

inline uint8_t list_value(uint8_t section, uint8_t slot)
{
    return synth_metapatch.module_list_value[section][slot];
}

// Installs a seeded generator as the random source for the lifetime of the object.
struct seeded_random {
    dsp_random_splitmix_t generator;
    explicit seeded_random(uint64_t seed) : generator{seed} { dsp_random_set_source(&dsp_random_splitmix_t::source, &generator); }
    ~seeded_random() { dsp_random_set_source(nullptr, nullptr); }
    seeded_random(const seeded_random&) = delete;
    seeded_random& operator=(const seeded_random&) = delete;
};
