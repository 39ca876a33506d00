# Sourced from the project's root: runs the release sandbox and client, and ends both when the script ends.

sandbox=
client=
end_both() {
    for process in $client $sandbox; do
        kill "$process" 2>/dev/null || true
        wait "$process" 2>/dev/null || true
    done
}
trap end_both EXIT

# start_sandbox HOME PLAYER: sets $sandbox and $address.
start_sandbox() {
    mkdir -p "$1"
    exec {announcement}< <(exec build/release/bin/quillmoor-sandbox --pack build/release/pack --state "$1/realm.json" \
        --player "$2")
    sandbox=$!
    read -r address <&"$announcement" || {
        echo "The sandbox did not start." >&2
        exit 1
    }
}

# start_client HOME [FLAG...]: sets $client.
start_client() {
    build/release/bin/quillmoor --settings sandbox/client-settings.json --data-dir "$1/client" --config-url "$address" \
        "${@:2}" &
    client=$!
}

# start_web_client HOME NETWORK ACCOUNT [FLAG...]: sets $client; the game runs in the network's page as that account.
start_web_client() {
    build/release/bin/quillmoor-web --settings sandbox/client-settings.json --data-dir "$1/client" \
        --config-url "$address" --web "$2" --web-user "$3" "${@:4}" &
    client=$!
}
