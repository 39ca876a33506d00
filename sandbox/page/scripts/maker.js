// The game maker's page around the client. Content and servers are the device build's, so the page names none.
function loginServer() { return null; }
function contentPath() { return null; }
function armsPath() { return null; }
function webPath() { return null; }

// What the page's own code was asked, for the driver's "page calls".
var pageCalls = [];
function record(name, args) { pageCalls.push([name].concat(Array.prototype.slice.call(args))); }

// A network's answer as JSON; one that is not stands for a failure of the network.
function parsed(text, failure) {
    try { return JSON.parse(text); } catch (e) { return failure; }
}

// The page events that the driver raises ("page event NAME JSON") go to the network's script.
var pageEvents = {};
host.onEvent = function (name, data) {
    var handler = pageEvents[name];
    if (!handler) throw new Error('the page has no event ' + name);
    handler(data);
};
